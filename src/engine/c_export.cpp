#include "engine/c_export.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>
#include <string_view>

#include "engine/backprop.h"
#include "engine/exp_source.h"
#include "platform/file_pair.h"

namespace zelk {

namespace {

bool identifier_byte(unsigned char c) { return std::isalnum(c) || c == '_'; }

// Exactly the double, as a C99 hexadecimal floating constant ("%a" is exact).
std::string exact(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

std::string number(double value, const char* format) {
  char text[40];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The exponential's source with its header put where it includes it, so the
// C file needs nothing beside it.
std::string exp_source() {
  std::string source = exp_scalar_c_source;
  const std::string_view include = "#include \"exp_scalar.h\"\n";
  const std::size_t at = source.find(include);
  if (at != std::string::npos) source.replace(at, include.size(), exp_scalar_header_source);
  return source;
}

// The exponential's external names (and any other of its names that start
// so) renamed after the prefix, so that programs can link several exported
// networks: zelk_exp -> PREFIX_exp, zelk_exp_table -> PREFIX_exp_table.
std::string exp_renames(const std::string& source, const std::string& prefix) {
  std::set<std::string> names;
  const std::string_view start = "zelk_exp";
  for (std::size_t at = source.find(start); at != std::string::npos;
       at = source.find(start, at + 1)) {
    if (at > 0 && identifier_byte(static_cast<unsigned char>(source[at - 1]))) continue;
    std::size_t end = at;
    while (end < source.size() && identifier_byte(static_cast<unsigned char>(source[end]))) ++end;
    names.insert(source.substr(at, end - at));
  }
  std::string text;
  for (const std::string& name : names)
    text += "#define " + name + " " + prefix + "_" + name.substr(5) + "\n";
  return text;
}

// "all 4 pairs within the allowable error 0.1 (worst error 0.086, pair 4)."
std::string check_line(const pair_check_rec& check) {
  const std::string worst = number(check.worst_error, "%.6g");
  const std::string pair = std::to_string(check.worst_pair + 1);
  const std::string within = "within the allowable error " + number(margin, "%g");
  if (check.pairs == 1)
    return std::string(check.within == 1 ? "the pair is " : "the pair is not ") + within +
           " (error " + worst + ").";
  if (check.within == check.pairs)
    return "all " + std::to_string(check.pairs) + " pairs " + within + " (worst error " + worst +
           ", pair " + pair + ").";
  return std::to_string(check.within) + " of " + std::to_string(check.pairs) + " pairs " + within +
         ", worst error " + worst + " (pair " + pair + ").";
}

std::string plural(int n, const char* one, const char* more) {
  return std::to_string(n) + " " + (n == 1 ? one : more);
}

std::string header_text(const c_export_names& names) {
  const std::string& p = names.prefix;
  const int inputs = network.input + 1, hidden = network.in_mid_layer + 1,
            outputs = network.output + 1;
  const std::string guard = "ZELK_EXPORT_" + p + "_H";
  std::string h;
  h += "/* A network trained in zelk " ZELK_VERSION ", exported as C: " + p +
       "_recognize gives\n"
       " * the outputs the program's RECOGNIZE gives, to the last bit. Generated: do not edit.\n"
       " *\n";
  h += " * The network: " + plural(inputs, "input", "inputs") + ", " +
       plural(hidden, "hidden neuron", "hidden neurons") + ", " +
       plural(outputs, "output", "outputs") + "; trained on " +
       plural(target_num + 1, "pair", "pairs") + ".\n";
  h += " * The final check on its pairs: " + check_line(check_stored_pairs()) + "\n";
  h += " * The activation: out = 1 / (1 + e^(-" + number(squash, "%.17g") +
       " * net)), with the correctly rounded e^x.\n"
       " *\n"
       " * Calling it:\n"
       " *   double outputs[" +
       p + "_OUTPUTS];\n" + " *   " + p +
       "_recognize(pattern, outputs);\n"
       " * pattern holds " +
       p +
       "_INPUTS characters, one per input neuron (a terminator is not read).\n"
       " * A character above '0' taken as a signed char ('1'..'9', letters) is ON (0.9),\n"
       " * any other ('0', '.', a space, bytes above 127) OFF (0.1). outputs[o] gets output\n"
       " * neuron o's output.\n"
       " *\n"
       " * Compiler settings: C99 or later, any optimisation level, never -ffast-math or\n"
       " * -Ofast; no fused multiply-adds: in ISO C mode (-std=c99, -std=c11) the C file's\n"
       " * #pragma STDC FP_CONTRACT OFF says so (GCC there never fuses), in GNU mode (GCC's\n"
       " * and Clang's default, -std=gnu99) add -ffp-contract=off. Doubles must be IEEE 754\n"
       " * binary64 with every operation rounded to double: the C file stops with #error where\n"
       " * DBL_MANT_DIG is not 53 or FLT_EVAL_METHOD is not 0 (x87 arithmetic without SSE2:\n"
       " * on 32-bit x86 build with -msse2 -mfpmath=sse). */\n";
  h += "#ifndef " + guard + "\n#define " + guard + "\n\n";
  h += "#define " + p + "_INPUTS " + std::to_string(inputs) + "\n";
  h += "#define " + p + "_HIDDEN " + std::to_string(hidden) + "\n";
  h += "#define " + p + "_OUTPUTS " + std::to_string(outputs) + "\n\n";
  h += "#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n";
  h += "void " + p + "_recognize(const char *pattern, double outputs[" + p + "_OUTPUTS]);\n\n";
  h += "#ifdef __cplusplus\n}\n#endif\n\n#endif\n";
  return h;
}

std::string last_part(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A table of constants, four to a line, each row's comment naming its neuron.
template <class Weight>
std::string weight_table(const char* name, int rows, int columns, const char* row_name,
                         Weight weight) {
  std::string t = "static const double " + std::string(name) + "[" + std::to_string(rows) + "][" +
                  std::to_string(columns) + "] = {\n";
  for (int r = 0; r < rows; ++r) {
    t += "  /* " + std::string(row_name) + " " + std::to_string(r + 1) + " */ {";
    for (int c = 0; c < columns; ++c) {
      if (c % 4 == 0) t += "\n    ";
      t += exact(weight(r, c));
      if (c + 1 < columns) t += c % 4 == 3 ? "," : ", ";
    }
    t += "}";
    if (r + 1 < rows) t += ",";
    t += "\n";
  }
  return t + "};\n\n";
}

std::string source_text(const c_export_names& names) {
  const std::string& p = names.prefix;
  const int inputs = network.input + 1, hidden = network.in_mid_layer + 1,
            outputs = network.output + 1;
  std::string c;
  c += "/* The network " + p +
       " as C, exported by zelk " ZELK_VERSION
       " (generated: do not edit). What it is,\n"
       " * how to call it and the compiler settings it needs: see " +
       p + "'s header. */\n\n";
  c += "#include <float.h>\n\n";
  c += "#if DBL_MANT_DIG != 53\n#error \"" + p +
       ": double is not IEEE 754 binary64 (DBL_MANT_DIG is not 53).\"\n#endif\n";
  c += "#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0\n#error \"" + p +
       ": doubles are not rounded at every operation (FLT_EVAL_METHOD is not 0): on x86 build "
       "with SSE2 (-msse2 -mfpmath=sse).\"\n#endif\n\n";
  c += "/* Every product and sum rounded on its own: no fused multiply-adds. (GCC does not\n"
       " * know the pragma and never fuses in ISO C mode; in GNU mode it needs\n"
       " * -ffp-contract=off.) */\n"
       "#if !defined(__GNUC__) || defined(__clang__)\n#pragma STDC FP_CONTRACT OFF\n#endif\n\n";
  c += "#include \"" + last_part(names.h_file) + "\"\n\n";
  const std::string exp = exp_source();
  c += "/* The correctly rounded exponential: zelk's own source, word for word, its names\n"
       " * made this network's own. */\n";
  c += exp_renames(exp, p) + "\n";
  c += exp;
  if (!exp.empty() && exp.back() != '\n') c += "\n";
  c += "\n/* The weights: input_weights[i][h] from input i to hidden neuron h,\n"
       " * hidden_weights[h][o] from hidden neuron h to output o. */\n";
  c += weight_table("input_weights", inputs, hidden, "input",
                    [](int i, int h) { return input_neuron[i].weight[h]; });
  c += weight_table("hidden_weights", hidden, outputs, "hidden neuron",
                    [](int h, int o) { return inner_neuron[h].weight[o]; });
  c += "/* The activation's constant. */\nstatic const double activation_constant = " +
       exact(squash) + ";\n\n";
  c += "/* Every sum starts at 0.0 and adds its terms in index order, each product and\n"
       " * sum rounded on its own: the program's forward pass, operation for operation. */\n";
  c += "void " + p + "_recognize(const char *pattern, double outputs[" + p + "_OUTPUTS]) {\n";
  c += "  double hidden[" + p + "_HIDDEN];\n  int i, h, o;\n";
  c += "  for (h = 0; h < " + p + "_HIDDEN; ++h) {\n";
  c += "    double net = 0.0;\n";
  c += "    for (i = 0; i < " + p + "_INPUTS; ++i) {\n";
  c += "      const double v = (signed char)pattern[i] - '0' >= 1 ? 0.9 : 0.1;\n";
  c += "      net = net + input_weights[i][h] * v;\n    }\n";
  c += "    hidden[h] = 1.0 / (zelk_exp(-activation_constant * net) + 1.0);\n  }\n";
  c += "  for (o = 0; o < " + p + "_OUTPUTS; ++o) {\n";
  c += "    double net = 0.0;\n";
  c += "    for (h = 0; h < " + p + "_HIDDEN; ++h) net = net + hidden_weights[h][o] * hidden[h];\n";
  c += "    outputs[o] = 1.0 / (zelk_exp(-activation_constant * net) + 1.0);\n  }\n}\n";
  return c;
}

bool weights_exportable() {
  for (int i = 0; i <= network.input; ++i)
    for (int h = 0; h <= network.in_mid_layer; ++h)
      if (!std::isfinite(input_neuron[i].weight[h])) return false;
  for (int h = 0; h <= network.in_mid_layer; ++h)
    for (int o = 0; o <= network.output; ++o)
      if (!std::isfinite(inner_neuron[h].weight[o])) return false;
  return std::isfinite(squash);
}

}  // namespace

std::string c_identifier(const std::string& base_name) {
  std::string id;
  for (const char ch : base_name) {
    const auto c = static_cast<unsigned char>(ch);
    id += std::isalnum(c) && c < 128 ? ch : '_';
  }
  if (!id.empty() && std::isdigit(static_cast<unsigned char>(id[0]))) id.insert(0, 1, 'n');
  return id;
}

status name_c_export(const std::string& name, c_export_names& names) {
  const std::size_t slash = name.rfind('/');
  const std::size_t base_at = slash == std::string::npos ? 0 : slash + 1;
  const std::string base = name.substr(base_at);
  if (base.empty()) return status::failure("The name has no file part.");
  // The C file includes its header by this name.
  for (const char ch : base) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\' || c < 0x20 || c == 0x7F)
      return status::failure("The name holds a character an #include cannot name.");
  }
  const std::size_t dot = base.rfind('.');
  const bool has_extension = dot != std::string::npos && dot > 0;
  const std::string stem = has_extension ? base.substr(0, dot) : base;
  names.c_file = has_extension ? name : name + ".c";
  names.h_file = name.substr(0, base_at) + stem + ".h";
  if (names.c_file == names.h_file)
    return status::failure("The C file would be its own header: give a name ending in .c.");
  names.prefix = c_identifier(stem);
  return {};
}

c_export_text c_export(const c_export_names& names) {
  return {source_text(names), header_text(names)};
}

status write_c_export(const c_export_names& names, const c_export_text& text) {
  if (!weights_exportable())
    return status::failure(
        "The weights are not numbers (the training diverged: lower the learning rate).");
  return replace_file_pair(names.h_file.c_str(), text.header, names.c_file.c_str(), text.source);
}

}  // namespace zelk
