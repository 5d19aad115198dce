#pragma once
// The shipped archive's fonts, set up as the program's font table binds them: the Latin fonts
// fall back to "cjk", "arabic" and "hebrew"; those three and "fjalla" have no fallbacks.

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "util/programdata/program_data.h"
#include "util/text/font.h"
#include "util/text/font_library.h"
#include "support/test_paths.h"

class TextFonts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ProgramData::initFromFile(test_paths::builtProgramdata()));
        library = FontLibrary::create();
        regular.init(*library, "fonts/NotoSans-Regular.ttf.gz", true, false, "regular");
        monospace.init(*library, "fonts/UbuntuMono-Regular.ttf.gz", true, true, "monospace");
        cjk.init(*library, "fonts/NotoCJKCore.ttf.gz", true, false, "cjk");
        arabic.init(*library, "fonts/NotoSansArabic-Regular.ttf.gz", true, false, "arabic");
        hebrew.init(*library, "fonts/OpenSans-Hebrew.otf.gz", true, false, "hebrew");
        fjalla.init(*library, "fonts/FjallaOne-Regular.ttf.gz", true, false, "fjalla");
        const std::array<FontFallback, 3> fallbacks = {
            FontFallback{&cjk, 0}, FontFallback{&arabic, 1}, FontFallback{&hebrew, 2}};
        regular.setFallbacks(fallbacks);
        monospace.setFallbacks(fallbacks);
    }

    void TearDown() override {
        // Texts of the test body are gone by now; fonts go before the library.
        regular.unload();
        monospace.unload();
        cjk.unload();
        arabic.unload();
        hebrew.unload();
        fjalla.unload();
        library.reset();
        ProgramData::shutdown();
    }

    uniqptr<FontLibrary> library;
    Font regular;
    Font monospace;
    Font cjk;
    Font arabic;
    Font hebrew;
    Font fjalla;
};
