#pragma once
// The translation of a localisation key in the language of a widget's root; the key itself when
// the root has no language tables (headless runs).

#include <string>
#include <string_view>

namespace gui {

class Widget;

std::string translatedText(const Widget& widget, std::string_view key);

}  // namespace gui
