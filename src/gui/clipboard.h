#pragma once
// The text clipboard as the toolkit sees it. The program uses the system clipboard (SDL); tests
// hand the root an in-memory one.

#include <string>
#include <string_view>

#include "util/types.h"

namespace gui {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // UTF-8; empty when the clipboard holds no text.
    virtual std::string getText() = 0;
    virtual void setText(std::string_view text) = 0;
};

// The system clipboard through SDL.
uniqptr<Clipboard> makeSystemClipboard();

}  // namespace gui
