#include "util/text/text_cache.h"

Text& TextCache::get(std::string_view string) {
    if (auto found = entries_.find(string); found != entries_.end()) {
        found->second.idleSweeps = 0;
        return found->second.text;
    }
    Entry& entry = entries_[std::string(string)];
    entry.text.setFont(font_);
    entry.text.setText(string);
    entry.text.setColor(color_);
    entry.idleSweeps = 0;
    return entry.text;
}

void TextCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (++it->second.idleSweeps > kMaxIdleSweeps) {
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}
