#include "gui/file_selector/selection_summary.h"

namespace gui {

namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string selectionSummary(const std::vector<std::string_view>& names) {
    std::string text;
    for (std::string_view name : names) {
        text += name;
        text += ", ";
        if (text.size() > SelectionSummaryLimit) {
            std::size_t cut = SelectionSummaryLimit;
            while (cut > 0 && isContinuationByte(text[cut])) --cut;
            text.resize(cut);
            text += " (...)";
            return text;
        }
    }
    if (text.size() >= 2) text.resize(text.size() - 2);
    return text;
}

}  // namespace gui
