#include <string>

#include <SDL.h>

#include "gui/clipboard.h"

namespace gui {

namespace {

class SystemClipboard final : public Clipboard {
public:
    std::string getText() override {
        char* text = SDL_GetClipboardText();
        if (!text) return {};
        std::string result(text);
        SDL_free(text);
        return result;
    }

    void setText(std::string_view text) override {
        const std::string terminated(text);
        SDL_SetClipboardText(terminated.c_str());
    }
};

}  // namespace

uniqptr<Clipboard> makeSystemClipboard() { return std::make_unique<SystemClipboard>(); }

}  // namespace gui
