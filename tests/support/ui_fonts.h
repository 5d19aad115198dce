#pragma once
// The regular and thick fonts the widget set measures its texts with, for a headless program or
// root that loads none. Made after the program data is open; destroyed after the widgets that
// measured with them are gone.

#include "gui/root.h"
#include "util/text/font.h"
#include "util/text/font_library.h"
#include "util/types.h"

namespace test_support {

class UiFonts {
public:
    explicit UiFonts(gui::Root& root) : library_(FontLibrary::create()) {
        regular_.init(*library_, "fonts/NotoSans-Regular.ttf.gz", true, false, "regular");
        thick_.init(*library_, "fonts/NotoSans-Bold.ttf.gz", true, false, "thick");
        Font* const fonts[] = {&regular_, &thick_, nullptr};
        root.setFonts(fonts);
    }
    ~UiFonts() {
        regular_.unload();
        thick_.unload();
    }
    UiFonts(const UiFonts&) = delete;
    UiFonts& operator=(const UiFonts&) = delete;

private:
    uniqptr<FontLibrary> library_;
    Font regular_;
    Font thick_;
};

}  // namespace test_support
