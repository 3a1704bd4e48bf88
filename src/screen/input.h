// Keys and the line editor, and the error pause of the command language.
#pragma once

#include <string>

namespace zelk {

// Teletype echo: writes at the cursor ignoring the console window, keeps the
// cell's attribute, scrolls the whole screen.
void bioschar(char ch);
// A key's character code, or its scan code for keys without one; codes
// 128..255 come out negative.
int read_key();
// The line editor: at most len characters; Enter ends, ESC gives the empty line.
void input(char* string, int len);
// The line editor for dialogs that can be left: the same, and false when ESC
// abandoned the line, so the caller can tell it from an empty answer.
bool input_line(char* string, int len);
// The same for a file name: the characters 128-255 of the code page (a typed
// "é") are taken too, where other fields ignore them, so a name can be
// written as the system has it (cp437_to_utf8 gives its bytes).
bool input_name(char* string, int len);
// One key for a menu or a question: its character code, upper-cased, or 0 for
// a key without one, whose scan code is read with it. So a cursor or function
// key never passes for the letter that shares its code (Up is 72, 'H').
// The scan code goes to *scan_code when one is asked for.
int read_menu_key(int* scan_code = nullptr);
// Reads keys until Enter.
void wait_for_enter();
// Reads keys until Enter or Esc, for a window that only shows a result.
void wait_for_enter_or_esc();
// A question on the page was answered with this key: a transcript shows it
// after the question.
void show_key_answer(int key);
// The error pause: " Hit [ESC]." until Esc, then the prompt is removed. The
// failure is noted first in these words (its first line that holds more than
// blanks, as the console shows it); pause_for_esc is the pause alone, for a
// caller that noted it itself.
void hit_esc(const std::string& failure);
void pause_for_esc();
// A refusal: the text on the console, then noted and paused for as hit_esc.
void refuse_with_pause(const std::string& text);

}  // namespace zelk
