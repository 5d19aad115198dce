// The pitch creator window on a headless root over a workspace: its opening, the size, colour
// and name controls, the line button's pulse, the window's close reasons, the library's name
// rule, and the pitch files written and read (with the save dialog answered by a fake zenity).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <SQLiteCpp/Database.h>
#include "cards/pitch_creator/card_pitch_creator.h"
#include "cards/pitch_creator/pitch_creator_test_support.h"
#include "cards/visual/pitch_dropdown.h"
#include "cards/visual/pitch_menu.h"
#include "cards/visual/pitch_points_view.h"
#include "gui/color/color_selector.h"
#include "gui/menus/context_menu.h"
#include "gui/widgets/button.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/window.h"

#include "util/json/json.h"
#include "visual/pitch/pitch.h"
#include "workspace/pitches.h"

namespace {

// The default pitch's file: the MessagePack map of its JSON with the header, keys in byte order.
// Numbers are float64 ("cb"), the version the smallest integer form; hgrid and vgrid hold the
// seven default grid positions, points the four corners, name_b64 is "UGl0Y2g=" ("Pitch").
const std::string GoldenDefaultPitch =
    "8c"
    "a9666f726d6174696f6e"
    "a0"
    "ac67726f756e645f636f6c6f72"
    "ab302e3720302e3920302e35"
    "a6686569676874"
    "cb404e000000000000"
    "a5686772696497"
    "cb0000000000000000cb3fc5532620000000cb3fd554c980000000cb3fe0000000000000"
    "cb3fe554c980000000cb3feaaa64c0000000cb3ff0000000000000"
    "a56c696e6573"
    "90"
    "a86e616d655f623634"
    "a855476c305932673d"
    "bf6f75746c696e655f746578747572655f67656e65726174696f6e5f6d6f6465"
    "a96175746f6d61746963"
    "a6706f696e7473"
    "94"
    "92cb0000000000000000cb0000000000000000"
    "92cb3ff0000000000000cb0000000000000000"
    "92cb0000000000000000cb3ff0000000000000"
    "92cb3ff0000000000000cb3ff0000000000000"
    "a474797065"
    "a57069746368"
    "a776657273696f6e"
    "01"
    "a5766772696497"
    "cb0000000000000000cb3fc5532620000000cb3fd554c980000000cb3fe0000000000000"
    "cb3fe554c980000000cb3feaaa64c0000000cb3ff0000000000000"
    "a57769647468"
    "cb4059000000000000";

class PitchCreatorTest : public pitch_creator_test::ToolFixture {
protected:
    void closeTools() override { slot.reset(); }

    CardPitchCreator& open() {
        openPitchCreatorWindow(*root, *ws, {}, slot);
        drain();
        return *slot->card;
    }

    std::vector<std::string> libraryNames() {
        std::vector<std::string> names;
        for (const PitchListEntry& row : workspace::pitchList(*ws)) names.push_back(row.name);
        return names;
    }

    static std::size_t lineCount(const visual::Pitch& pitch) {
        std::size_t ends = 0;
        for (const auto& point : pitch.points()) ends += point->lines.size();
        return ends / 2;
    }

    static std::string hex(const std::string& bytes) {
        static const char* digits = "0123456789abcdef";
        std::string out;
        for (unsigned char c : bytes) out += {digits[c >> 4], digits[c & 15]};
        return out;
    }

    // A pitch file holding the object.
    std::string pitchFile(std::string_view name, const ojson::Object& object) {
        std::vector<u8> bytes;
        object.writeMsgpack(bytes);
        const std::string path = files / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // The list shows the newest first.
    std::string newestNotification() {
        const std::vector<std::string> texts = notificationTexts();
        return texts.empty() ? std::string() : texts.front();
    }

    uniqptr<PitchCreatorWindowHandle> slot;
};

TEST_F(PitchCreatorTest, OpeningTwiceLeavesOneWindowWithAFreshDefaultPitch) {
    CardPitchCreator& first = open();
    first.setPitchWidth(42);
    open();
    EXPECT_EQ(windowCount(), 1u);
    CardPitchCreator& card = *slot->card;
    const visual::Pitch& pitch = *card.pitch();
    EXPECT_EQ(pitch.name, "Pitch");
    EXPECT_EQ(pitch.width(), 100.0f);
    EXPECT_EQ(pitch.height(), 60.0f);
    EXPECT_EQ(pitch.groundColor(), (Vec3f{0.7f, 0.9f, 0.5f}));
    ASSERT_EQ(pitch.points().size(), 4u);
    EXPECT_EQ(pitch.points()[3]->position.x, 1.0f);
    EXPECT_EQ(lineCount(pitch), 0u);
    EXPECT_FALSE(pitch.ref.id);
    EXPECT_FALSE(card.removePointButton().isEnabled());
    EXPECT_EQ(card.nameBox().getText(), "Pitch");
    EXPECT_EQ(card.textWidth().getText(), "<-- 100m -->");
    EXPECT_EQ(card.dragLength().getValue(), 100.0f);
    EXPECT_EQ(card.dragWidth().getValue(), 60.0f);
    Shared<gui::Window> window = slot->window.lock();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->dimensions, (Vec2f{800, 600}));
    ASSERT_NE(card.pitchView(), nullptr);
    EXPECT_EQ(card.pitchView()->buttons().size(), 4u) << "one marker per point after the first frames";
}

TEST_F(PitchCreatorTest, TheWindowGrowsToAThousandBySixHundredAtMost) {
    window.size = {1600, 1000};
    root->markDirty();
    drain();
    open();
    Shared<gui::Window> shown = slot->window.lock();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->dimensions, (Vec2f{800, 600}));
    // The bottom-right corner of the frame, dragged far out.
    const Vec4f frame = shown->frameRect();
    const Vec2f corner{frame.x + frame.z - 2.0f, frame.y + frame.w - 2.0f};
    drag(corner, corner + Vec2f{500, 300}, 8);
    drain();
    EXPECT_TRUE(shown->dimensions.x > 800.0f) << "it did grow";
    EXPECT_LE(shown->dimensions.x, 1000.0f);
    EXPECT_LE(shown->dimensions.y, 600.0f);
}

TEST_F(PitchCreatorTest, TheDragsKeepTheLengthAtLeastTheWidth) {
    CardPitchCreator& card = open();
    struct Case {
        bool length;
        float value;
        float width;
        float height;
    };
    for (const Case& c :
         {Case{true, 40, 40, 40}, Case{false, 150, 150, 150}, Case{false, 20, 150, 20}, Case{true, 500, 300, 20}}) {
        (c.length ? card.dragLength() : card.dragWidth()).setValue(c.value, true);
        EXPECT_EQ(card.pitch()->width(), c.width) << c.value;
        EXPECT_EQ(card.pitch()->height(), c.height) << c.value;
        EXPECT_EQ(card.dragLength().getValue(), c.width);
        EXPECT_EQ(card.dragWidth().getValue(), c.height);
    }
}

TEST_F(PitchCreatorTest, ImperialLabelsColourAndName) {
    host.settings.measurement_mode = MeasurementMode::Imperial;
    CardPitchCreator& card = open();
    EXPECT_EQ(card.textWidth().getText(), "<-- 328.1ft -->");
    EXPECT_EQ(card.textHeight().getText(), "<-- 196.9ft -->");

    card.colorSelector().setColor({0.2f, 0.4f, 0.6f}, true);
    drain();
    ASSERT_TRUE(card.pitch()->hasGroundColor());
    EXPECT_EQ(card.pitch()->groundColor(), (Vec3f{0.2f, 0.4f, 0.6f}));

    card.nameBox().setText("Hall", true);
    drain();
    EXPECT_EQ(card.pitch()->name, "Hall");
    card.nameBox().setText("", true);
    drain();
    EXPECT_EQ(card.pitch()->name, "");
}

TEST_F(PitchCreatorTest, TheLineButtonPulsesOnlyInLineModeAndOnlyCloseReasonOneCloses) {
    for (auto [n, width] :
         {std::pair<u32, u8>{0, 0}, {5, 0}, {6, 1}, {12, 2}, {24, 2}, {47, 0}, {48, 0}, {5000 + 12, 2}, {100, 1}})
        EXPECT_EQ(pitchCreatorPulseWidth(n), width) << n;

    CardPitchCreator& card = open();
    const u32 before = card.frameCounter();
    card.pulseLineButton();
    EXPECT_EQ(card.frameCounter(), before + 1) << "counted also outside line mode";
    card.toggleLineMode();
    EXPECT_TRUE(card.editing().isLineMode());
    EXPECT_EQ(card.lineButton().backgroundColor(), (Vec4f{1, 1, 0, 0.5f}));
    for (int i = 0; i < 3; ++i) tick();
    EXPECT_GT(card.frameCounter(), before + 3) << "the root's frames drive the pulse";
    card.toggleLineMode();
    EXPECT_FALSE(card.editing().isLineMode());

    card.handleWindowClose(0);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(windowCount(), 1u);
    slot->card->handleWindowClose(1);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(windowCount(), 0u);
}

TEST_F(PitchCreatorTest, EditingThroughTheCardEnablesRemoveAndDropsOnRelease) {
    CardPitchCreator& card = open();
    card.addPoint();
    EXPECT_TRUE(card.removePointButton().isEnabled());
    EXPECT_EQ(card.pitch()->points().size(), 5u);
    card.removeHeldPoint();
    EXPECT_FALSE(card.removePointButton().isEnabled());
    EXPECT_EQ(card.pitch()->points().size(), 4u);
    drain();
    EXPECT_EQ(card.pitchView()->buttons().size(), 4u);
}

TEST_F(PitchCreatorTest, AClickOnTheHeldPointsMarkerDropsItAndTheNextPicksItUp) {
    CardPitchCreator& card = open();
    const pitch_creator::PitchScreenRect rect = card.pitchScreenRect();
    ASSERT_GT(rect.size.x, 100.0f);
    const Vec2f target = rect.toScreen({0.5f, 0.5f});
    hover(target);
    card.addPoint();
    hover(target + Vec2f{3, 3});
    hover(target);
    drain();
    ASSERT_TRUE(card.editing().isHolding());
    // The held point's marker lies under the mouse: the press and release land on it, and the
    // marker's click drops the point (the pitch area never sees that release).
    clickAt(target);
    drain();
    EXPECT_FALSE(card.editing().isHolding());
    ASSERT_EQ(card.pitch()->points().size(), 5u);
    EXPECT_NEAR(card.pitch()->points().back()->position.x, 0.5f, 0.01f);
    EXPECT_NEAR(card.pitch()->points().back()->position.y, 0.5f, 0.01f);
    // A later click on its marker picks it up as usual.
    clickAt(target);
    drain();
    EXPECT_TRUE(card.editing().isHolding());
}

// ---- the library ----

TEST_F(PitchCreatorTest, NamesAreUniqueInTheLibraryCaseSensitivelyAndByRowId) {
    CardPitchCreator& card = open();
    card.saveToLibrary();
    EXPECT_EQ(newestNotification(), "PITCH_CREATOR.PITCH_SAVED_SUCCESSFULLY");
    ASSERT_TRUE(card.pitch()->ref.id);
    const i64 firstRow = *card.pitch()->ref.id;

    // A fresh card named like the row is refused; "pitch" is another name.
    CardPitchCreator& second = open();
    second.saveToLibrary();
    EXPECT_EQ(newestNotification(), "PITCH_CREATOR.NAME_OCCUPIED");
    EXPECT_FALSE(second.pitch()->ref.id);
    second.nameBox().setText("pitch", true);
    drain();
    second.saveToLibrary();
    ASSERT_TRUE(second.pitch()->ref.id);
    EXPECT_EQ(libraryNames(), (std::vector<std::string>{"Pitch", "pitch"}));

    // A saved pitch renamed to another row's name is refused too: no two rows share a name.
    second.nameBox().setText("Pitch", true);
    drain();
    second.saveToLibrary();
    EXPECT_EQ(newestNotification(), "PITCH_CREATOR.NAME_OCCUPIED");
    EXPECT_EQ(libraryNames(), (std::vector<std::string>{"Pitch", "pitch"}));
    // Its own row's name is no obstacle: saving again under the same name updates the row.
    second.nameBox().setText("pitch", true);
    drain();
    second.setPitchWidth(80);
    second.saveToLibrary();
    EXPECT_EQ(libraryNames().size(), 2u);

    // Loading the first row and then removing it from the card forgets the id: the next save
    // adds a row again.
    second.loadLibraryPitch(firstRow);
    EXPECT_EQ(second.pitch()->ref.id, firstRow);
    EXPECT_EQ(second.nameBox().getText(), "Pitch");
    second.removeLibraryPitch(firstRow);
    EXPECT_FALSE(second.pitch()->ref.id);
    EXPECT_EQ(libraryNames(), (std::vector<std::string>{"pitch"}));
    second.saveToLibrary();
    EXPECT_EQ(libraryNames(), (std::vector<std::string>{"Pitch", "pitch"}));
    EXPECT_NE(second.pitch()->ref.id, firstRow);
}

TEST_F(PitchCreatorTest, ALoadedLibraryPitchShowsItsValues) {
    auto stored = std::make_shared<visual::Pitch>();
    stored->name = "Hall";
    stored->setSizeUnclamped(40, 20);
    stored->setGroundColor({0.1f, 0.2f, 0.3f});
    stored->addPoint(0.25f, 0.5f);
    Optional<i64> id;
    workspace::pitchSave(*ws, *stored, id);
    CardPitchCreator& card = open();
    card.addPoint();
    card.loadLibraryPitch(*id);
    EXPECT_FALSE(card.editing().isHolding());
    EXPECT_EQ(card.dragLength().getValue(), 40.0f);
    EXPECT_EQ(card.dragWidth().getValue(), 20.0f);
    EXPECT_EQ(card.nameBox().getText(), "Hall");
    EXPECT_EQ(card.colorSelector().getColor(), (Vec3f{0.1f, 0.2f, 0.3f}));
    drain();
    EXPECT_EQ(card.pitchView()->buttons().size(), 1u);
    card.loadLibraryPitch(*id + 100);
    EXPECT_EQ(card.pitch()->name, "Hall") << "a missing row changes nothing";
}

TEST_F(PitchCreatorTest, TheChooserListsOnlyTheLibraryAndItsChoiceLoadsOrRemovesTheRow) {
    auto hall = std::make_shared<visual::Pitch>();
    hall->name = "Hall";
    hall->setSizeUnclamped(40, 20);
    hall->addPoint(0.5f, 0.5f);
    Optional<i64> id;
    workspace::pitchSave(*ws, *hall, id);
    CardPitchCreator& card = open();

    // A heading for the sport ("other") and the one library pitch, no built-in pitch.
    auto chooseThePitch = [&] {
        drain();
        auto* menu = dynamic_cast<gui::ContextMenu*>(card.chooser().get());
        ASSERT_NE(menu, nullptr);
        std::vector<std::string> labels;
        gui::Button* pitchButton = nullptr;
        for (const gui::ContextMenu::Entry& entry : menu->entries()) {
            if (!entry.button || entry.id >= visual::PitchMenuHeadingIdOffset) continue;
            labels.emplace_back(entry.button->label().getText());
            pitchButton = entry.button;
        }
        EXPECT_EQ(labels, std::vector<std::string>{"Hall (40m x 20m)"});
        ASSERT_NE(pitchButton, nullptr);
        pitchButton->click();
        drain();
    };
    card.loadFromLibrary();
    chooseThePitch();
    EXPECT_EQ(card.pitch()->name, "Hall");
    EXPECT_EQ(card.pitch()->ref.id, id);
    EXPECT_EQ(card.dragLength().getValue(), 40.0f);

    card.removeFromLibrary();
    chooseThePitch();
    EXPECT_TRUE(workspace::pitchList(*ws).empty());
    EXPECT_FALSE(card.pitch()->ref.id) << "the card's pitch was that row";
    EXPECT_EQ(card.pitch()->name, "Hall") << "the card keeps what it shows";
}

TEST_F(PitchCreatorTest, AFailingDatabaseIsShownAndTheCardStaysOpen) {
    CardPitchCreator& card = open();
    {
        SQLite::Database raw(dir.file("workspace.db"), SQLite::OPEN_READWRITE);
        raw.exec("DROP TABLE pitches");
    }
    card.saveToLibrary();
    ASSERT_EQ(notificationTexts().size(), 1u);
    EXPECT_NE(newestNotification().find("pitches"), std::string::npos) << newestNotification();
    EXPECT_FALSE(card.pitch()->ref.id);
    card.removeLibraryPitch(1);
    EXPECT_EQ(notificationTexts().size(), 2u);
    EXPECT_NE(slot, nullptr);
    EXPECT_EQ(windowCount(), 1u);
}

// ---- files ----

TEST_F(PitchCreatorTest, TheDefaultPitchIsExportedAsAGoldenMessagePackMap) {
    CardPitchCreator& card = open();
    ojson::Object snapshot;
    visual::Pitch::toJson(*card.pitch(), snapshot, true);
    const std::string path = files / "default.zempitch";
    card.writeExportFile(path, snapshot);
    const std::string bytes = fileBytes(path);

    ojson::ValuePtr decoded = ojson::fromMsgpack(reinterpret_cast<const u8*>(bytes.data()), bytes.size());
    ASSERT_NE(decoded->asObject(), nullptr);
    std::vector<std::string> keys;
    for (const auto& member : *decoded->asObject()) keys.push_back(member.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"formation", "ground_color", "height", "hgrid", "lines", "name_b64",
                                              "outline_texture_generation_mode", "points", "type", "version", "vgrid",
                                              "width"}));
    EXPECT_EQ(hex(bytes), GoldenDefaultPitch);
}

TEST_F(PitchCreatorTest, ARoundTripKeepsThePitchAndOneLineStaysOne) {
    CardPitchCreator& card = open();
    visual::Pitch& pitch = *card.pitch();
    pitch.addLine(pitch.points()[0], pitch.points()[3]);
    pitch.name = "Hall ü";
    card.setPitchWidth(40);
    card.setPitchHeight(20);
    ojson::Object snapshot;
    visual::Pitch::toJson(pitch, snapshot, true);
    const std::string path = files / "hall.zempitch";
    card.writeExportFile(path, snapshot);

    CardPitchCreator& fresh = open();
    fresh.importPitchFile({path});
    EXPECT_TRUE(notificationTexts().empty());
    const visual::Pitch& read = *fresh.pitch();
    EXPECT_EQ(read.name, "Hall ü");
    EXPECT_EQ(read.width(), 40.0f);
    EXPECT_EQ(fresh.dragLength().getValue(), 40.0f);
    EXPECT_EQ(fresh.nameBox().getText(), "Hall ü");
    ASSERT_EQ(read.points().size(), 4u);
    EXPECT_EQ(lineCount(read), 1u);
    // One toggle in line mode removes it.
    fresh.toggleLineMode();
    fresh.onPointClicked(read.points()[0]);
    fresh.onPointClicked(read.points()[3]);
    EXPECT_EQ(lineCount(read), 0u);
}

TEST_F(PitchCreatorTest, BadFilesNameTheirFaultAndLeaveThePitchUnchanged) {
    CardPitchCreator& card = open();
    card.setPitchWidth(77);
    const Shared<visual::Pitch> before = card.pitch();

    ojson::Object report;
    report.setString("type", "report");
    report.setInt32("version", 1);
    ojson::Object version2;
    visual::Pitch::toJson(*before, version2, true);
    version2.setInt32("version", 2);
    ojson::Object missingWidth;
    missingWidth.setString("type", "pitch");
    missingWidth.setInt32("version", 1);
    missingWidth.setInt32("height", 5);
    ojson::Array array;
    array.addNumber().setInt64(1);
    std::vector<u8> arrayBytes;
    array.writeMsgpack(arrayBytes);
    ojson::Object whole;
    visual::Pitch::toJson(*before, whole, true);
    std::vector<u8> truncated;
    whole.writeMsgpack(truncated);
    truncated.resize(truncated.size() / 2);

    auto raw = [&](std::string_view name, const std::vector<u8>& bytes) {
        const std::string path = files / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    };
    struct Case {
        std::string path;
        std::string text;
    };
    const Case cases[] = {
        {raw("empty.zempitch", {}), "Failed to parse JSON: insufficient bytes"},
        {raw("array.zempitch", arrayBytes), "Failed to parse JSON: Object expected"},
        {pitchFile("report.zempitch", report),
         "Failed to parse JSON: Invalid file type report . This importer expect pitch file type."},
        {pitchFile("v2.zempitch", version2), "Failed to parse JSON: Version 2 not supported, max supported version 1"},
        {pitchFile("nowidth.zempitch", missingWidth), "Failed to parse JSON: Missing required key: width"},
        {raw("truncated.zempitch", truncated), "Failed to parse JSON: insufficient bytes"},
    };
    for (const Case& c : cases) {
        card.importPitchFile({c.path});
        ASSERT_FALSE(notificationTexts().empty()) << c.path;
        EXPECT_EQ(newestNotification(), c.text);
        EXPECT_EQ(card.pitch(), before) << c.path;
        EXPECT_EQ(card.pitch()->width(), 77.0f) << c.path;
        EXPECT_EQ(card.pitch()->points().size(), 4u) << c.path;
    }
    const std::size_t shown = notificationTexts().size();
    card.importPitchFile({files / "missing.zempitch"});
    card.importPitchFile({});
    EXPECT_EQ(notificationTexts().size(), shown) << "an unreadable file or none is ignored silently";
}

TEST_F(PitchCreatorTest, SixteenMebibytesAreReadOneByteMoreIsIgnored) {
    CardPitchCreator& card = open();
    auto padded = [&](std::size_t size) {
        ojson::Object copy;
        visual::Pitch::toJson(*card.pitch(), copy, true);
        copy.setString("name", "Big");
        std::vector<u8> bytes;
        copy.writeMsgpack(bytes);
        // One more member that fills the file: the fixmap's count goes up by one, and the key
        // "~" (fixstr) takes a str32 value of the length left.
        bytes[0] = static_cast<u8>(bytes[0] + 1);
        const std::size_t length = size - bytes.size() - 7;
        for (u8 b : {u8{0xA1}, u8{'~'}, u8{0xDB}}) bytes.push_back(b);
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<u8>(length >> shift));
        bytes.resize(size, 'x');
        return bytes;
    };
    const std::vector<u8> atLimit = padded(16u * 1024u * 1024u);
    const std::vector<u8> above = padded(16u * 1024u * 1024u + 1);
    ASSERT_EQ(atLimit.size(), 16'777'216u);
    const std::string small = files / "limit.zempitch";
    const std::string big = files / "above.zempitch";
    std::ofstream(small, std::ios::binary).write(reinterpret_cast<const char*>(atLimit.data()), 16'777'216);
    std::ofstream(big, std::ios::binary).write(reinterpret_cast<const char*>(above.data()), 16'777'217);

    card.importPitchFile({big});
    EXPECT_TRUE(notificationTexts().empty());
    EXPECT_EQ(card.pitch()->name, "Pitch");
    card.importPitchFile({small});
    EXPECT_TRUE(notificationTexts().empty());
    EXPECT_EQ(card.pitch()->name, "Big");
}

TEST_F(PitchCreatorTest, ImportWhileHoldingEndsTheEditingAndKeepsTheLibraryRow) {
    CardPitchCreator& card = open();
    card.saveToLibrary();
    const Optional<i64> row = card.pitch()->ref.id;
    ASSERT_TRUE(row);
    ojson::Object object;
    visual::Pitch::toJson(*card.pitch(), object, true);
    const std::string path = pitchFile("again.zempitch", object);
    card.addPoint();
    ASSERT_TRUE(card.editing().isHolding());
    card.importPitchFile({path});
    EXPECT_FALSE(card.editing().isHolding());
    EXPECT_FALSE(card.editing().isLineMode());
    EXPECT_FALSE(card.removePointButton().isEnabled());
    EXPECT_EQ(card.pitch()->ref.id, row);
    EXPECT_EQ(card.pitch()->points().size(), 4u) << "the held point was never exported";
    // The imported points can be picked up at once.
    card.onPointClicked(card.pitch()->points()[0]);
    EXPECT_TRUE(card.editing().isHolding());
}

TEST_F(PitchCreatorTest, AFailedWriteSaysSoAndLeavesNoFile) {
    CardPitchCreator& card = open();
    ojson::Object snapshot;
    visual::Pitch::toJson(*card.pitch(), snapshot, true);
    // A directory that does not exist fails for everyone.
    card.writeExportFile(files / "missing/p.zempitch", snapshot);
    EXPECT_EQ(notificationTexts(), std::vector<std::string>{"Cannot save file"});
    card.writeExportFile("", snapshot);
    EXPECT_EQ(notificationTexts().size(), 1u) << "a cancelled dialog does nothing";
}

TEST_F(PitchCreatorTest, ReadOnlyTargetsAndDirectoriesAreLeftAlone) {
    CardPitchCreator& card = open();
    ojson::Object snapshot;
    visual::Pitch::toJson(*card.pitch(), snapshot, true);
    const std::string locked = files.dir("locked");
    ::chmod(locked.c_str(), 0500);
    if (::access((locked + "/.").c_str(), W_OK) == 0) GTEST_SKIP() << "running as root: permissions do not hold";
    card.writeExportFile(locked + "/p.zempitch", snapshot);
    ::chmod(locked.c_str(), 0700);
    EXPECT_EQ(notificationTexts(), std::vector<std::string>{"Cannot save file"});
    EXPECT_TRUE(std::filesystem::is_empty(locked)) << "no temporary file is left behind";

    // A read-only file is not replaced behind the user's back.
    const std::string readOnly = files.file("kept.zempitch", "old");
    ::chmod(readOnly.c_str(), 0444);
    card.writeExportFile(readOnly, snapshot);
    EXPECT_EQ(notificationTexts().size(), 2u);
    EXPECT_EQ(fileBytes(readOnly), "old");
}

TEST_F(PitchCreatorTest, TheSaveDialogsPathReceivesThePitchAsItWasWhenExportWasPressed) {
    const std::string target = files / "chosen.zempitch";
    fakeZenity("printf '%s\\n' '" + target + "'");
    CardPitchCreator& card = open();
    card.exportToFile();
    card.pitch()->name = "Later";
    ASSERT_TRUE(pumpUntil([&] { return std::filesystem::exists(target); }));
    const std::string bytes = fileBytes(target);
    ojson::ValuePtr decoded = ojson::fromMsgpack(reinterpret_cast<const u8*>(bytes.data()), bytes.size());
    visual::Pitch read;
    ASSERT_TRUE(visual::Pitch::fromJson(read, *decoded->asObject(), true));
    EXPECT_EQ(read.name, "Pitch");
}

TEST_F(PitchCreatorTest, ClosingTheWindowDuringTheExportStopsTheDialog) {
    const std::string target = files / "late.zempitch";
    const std::string started = files / "started";
    // The dialog answers only after the test has closed the window.
    fakeZenity("touch '" + started + "'; while [ ! -e '" + files / "go" + "' ]; do sleep 0.05; done; printf '%s\\n' '" +
               target + "'");
    CardPitchCreator& card = open();
    card.exportToFile();
    EXPECT_TRUE(card.hasSaveDialog());
    ASSERT_TRUE(pumpUntil([&] { return std::filesystem::exists(started); }));
    slot->card->handleWindowClose(1);
    EXPECT_EQ(slot, nullptr);
    std::ofstream(files / "go") << "";
    drain();
    EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace
