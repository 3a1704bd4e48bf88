/*
 * Owns the installed presenter and falls back to a static do-nothing one when there is none.
 */
#include "platform/presenter.h"

namespace zelk {
namespace {

presenter headless;
std::unique_ptr<presenter> installed;

}  // namespace

presenter& active_presenter() { return installed ? *installed : headless; }

void set_presenter(std::unique_ptr<presenter> p) { installed = std::move(p); }

}  // namespace zelk
