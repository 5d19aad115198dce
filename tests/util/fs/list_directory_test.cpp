#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "util/fs/list_directory.h"
#include "util/fs/name_order.h"
#include "util/fs/path.h"
#include "util/fs/scratch_dir.h"
#include "util/str/upper_case.h"

namespace {

namespace stdfs = std::filesystem;

void touch(const std::string& path) { std::ofstream(path, std::ios::binary) << "x"; }

std::vector<std::string> namesOf(const std::vector<fs::DirectoryEntry>& entries) {
    std::vector<std::string> names;
    for (const fs::DirectoryEntry& entry : entries) names.emplace_back(fs::fileName(entry.path, true));
    return names;
}

// Checks that `names` runs through `groups` in order; names within one group may come in any order.
void expectGroups(const std::vector<std::string>& names, const std::vector<std::set<std::string>>& groups) {
    std::size_t i = 0;
    for (const auto& group : groups) {
        std::set<std::string> seen;
        for (std::size_t k = 0; k < group.size() && i < names.size(); ++k) seen.insert(names[i++]);
        EXPECT_EQ(seen, group) << "group ending at position " << i;
    }
    EXPECT_EQ(i, names.size());
}

TEST(ListDirectory, EmptyMissingAndNotADirectory) {
    ScratchDir dir;
    bool error = true;
    EXPECT_TRUE(fs::listDirectory(dir.path(), &error).empty());
    EXPECT_FALSE(error);

    EXPECT_TRUE(fs::listDirectory(dir / "missing", &error).empty());
    EXPECT_TRUE(error);

    touch(dir / "file");
    EXPECT_TRUE(fs::listDirectory(dir / "file", &error).empty());
    EXPECT_TRUE(error);
    EXPECT_TRUE(fs::listDirectory(dir / "missing").empty());  // the flag is optional
}

TEST(ListDirectory, PathsAreNormalisedWhateverTheDirectoryText) {
    ScratchDir dir;
    touch(dir / "a");
    std::vector<fs::DirectoryEntry> plain = fs::listDirectory(dir.path());
    std::vector<fs::DirectoryEntry> slashed = fs::listDirectory(dir.path() + "/");
    std::vector<fs::DirectoryEntry> doubled = fs::listDirectory(dir.path() + "//");
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].path, dir / "a");
    ASSERT_EQ(slashed.size(), 1u);
    EXPECT_EQ(slashed[0].path, dir / "a");
    ASSERT_EQ(doubled.size(), 1u);
    EXPECT_EQ(doubled[0].path, dir / "a");
}

TEST(ListDirectory, DirectoriesThenFilesThenOthersWithLinksFollowed) {
    ScratchDir dir;
    touch(dir / "B");
    touch(dir / "a");
    touch(dir / "C");
    touch(dir / ".hidden");
    stdfs::create_directory(dir / "z");
    stdfs::create_directory(dir / "Y");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    stdfs::create_symlink(dir / "z", dir / "link-dir");
    stdfs::create_symlink(dir / "a", dir / "link-file");
    stdfs::create_symlink(dir / "gone", dir / "dangling");

    bool error = true;
    std::vector<fs::DirectoryEntry> entries = fs::listDirectory(dir.path(), &error);
    EXPECT_FALSE(error);
    EXPECT_EQ(namesOf(entries), (std::vector<std::string>{"link-dir", "Y", "z", ".hidden", "a", "B", "C",
                                                          "link-file", "dangling", "pipe"}));
    const fs::EntryKind expectedKinds[] = {
        fs::EntryKind::Directory,   fs::EntryKind::Directory,   fs::EntryKind::Directory,
        fs::EntryKind::RegularFile, fs::EntryKind::RegularFile, fs::EntryKind::RegularFile,
        fs::EntryKind::RegularFile, fs::EntryKind::RegularFile, fs::EntryKind::Other,
        fs::EntryKind::Other,
    };
    ASSERT_EQ(entries.size(), std::size(expectedKinds));
    for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].kind, expectedKinds[i]) << entries[i].path;
    static_assert(static_cast<int>(fs::EntryKind::Directory) == 0 && static_cast<int>(fs::EntryKind::Other) == 2);
}

TEST(ListDirectory, NamesIgnoreCaseAcrossScripts) {
    ScratchDir dir;
    const char* names[] = {
        "zebra", "Z", "b", "A", "e", "é", "É", "Ärger", "Ω", "ω", "Я", "я", "Photo", "photo",
        "Match", "Matcha", "Match 2", "ϑ1", "Θ2", "θ3", "ϴ4", "\xA9x", "Ё", "ѐ",
    };
    for (const char* name : names) touch(dir / name);

    expectGroups(namesOf(fs::listDirectory(dir.path())),
                 {
                     {"\xA9x"},  // a stray continuation byte sorts before every character
                     {"A"},
                     {"b"},
                     {"e"},
                     {"Match"},  // a name that starts another comes first
                     {"Match 2"},
                     {"Matcha"},
                     {"Photo", "photo"},
                     {"Z"},
                     {"zebra"},
                     {"Ärger"},
                     {"é", "É"},
                     {"ϑ1"},  // all four theta forms are one letter: the digits decide
                     {"Θ2"},
                     {"θ3"},
                     {"ϴ4"},
                     {"Ω", "ω"},
                     {"Я", "я"},
                     {"ѐ"},
                     {"Ё"},
                 });
}

TEST(ListDirectoryOrder, CaseFoldedKeys) {
    EXPECT_EQ(fs::nameSortKey("AbC"), fs::nameSortKey("aBc"));
    EXPECT_EQ(fs::nameSortKey("ÀÉÎÕÜÞ"), fs::nameSortKey("àéîõüþ"));
    EXPECT_NE(fs::nameSortKey("×"), fs::nameSortKey("÷"));  // U+00D7 is no letter
    EXPECT_EQ(fs::nameSortKey("ŸǄǇǊǱĀĹŹ"), fs::nameSortKey("ÿǆǉǌǳāĺź"));
    EXPECT_EQ(fs::nameSortKey("ΆΈΉΊΌΎΏΣ"), fs::nameSortKey("άέήίόύώσ"));
    EXPECT_EQ(fs::nameSortKey("ЀЁЏАЯѠҊӀ"), fs::nameSortKey("ѐёџаяѡҋӁ"));
    EXPECT_EQ(fs::nameSortKey("ϑ"), fs::nameSortKey("Θ"));
    EXPECT_EQ(fs::nameSortKey("ϴ"), fs::nameSortKey("θ"));
    EXPECT_EQ(fs::nameSortKey("ϑ"), fs::nameSortKey("ϴ"));
    EXPECT_EQ(fs::foldCase(U'ϒ'), U'ϒ');  // U+03D2 is not folded
    EXPECT_EQ(fs::foldCase(0x1E00), 0x1E00u);  // nothing from U+0500 on

    EXPECT_TRUE(fs::nameLess("A", "Ω"));
    EXPECT_TRUE(fs::nameLess("Ω", "Я"));
    EXPECT_TRUE(fs::nameLess("x\xA9", "xa"));
    EXPECT_TRUE(fs::nameLess("x", "x\xC3"));  // cut sequence: a prefix still comes first
    EXPECT_TRUE(fs::nameLess("x\xC3", "xa"));
    EXPECT_TRUE(fs::nameLess("e", "é"));
    EXPECT_FALSE(fs::nameLess("é", "e"));
}

TEST(ListDirectoryOrder, FoldAgreesWithTheUpperCaseTable) {
    // Two characters match when their lower cases or their upper cases are equal; the fold must
    // put every such pair on one key.
    for (char32_t c = 0; c < 0x600; ++c) {
        char32_t upper = str::upperCaseCodePoint(c);
        EXPECT_EQ(fs::foldCase(c), fs::foldCase(upper)) << std::hex << "U+" << static_cast<u32>(c);
    }
}

TEST(ListDirectoryOrder, IsAStrictWeakOrder) {
    // Names where a comparison by "lower case equal or upper case equal" breaks transitivity,
    // plus stray bytes and cut sequences that must not be read past.
    const std::vector<std::string> names = {
        "", "a", "A", "ab", "aB", "Ab", "b", "é", "É", "e", "ϑ", "Θ", "θ", "ϴ", "ϑa", "Θb",
        "\xA9", "\xFF", "\xC3", "\xE2\x82", "\xF0\x9F\x98", "\xF0\x9F\x98\x80", "x\xC3", "x", "xa",
        "Match", "Match 2", "Matcha", "Я", "я", "Ё", "ё", "\x7F", "\xC0\x80",
    };
    for (const auto& a : names) {
        EXPECT_FALSE(fs::nameLess(a, a)) << a;
        for (const auto& b : names) {
            bool ab = fs::nameLess(a, b);
            bool ba = fs::nameLess(b, a);
            EXPECT_FALSE(ab && ba) << a << " / " << b;
            if (a != b) {
                EXPECT_TRUE(ab || ba) << a << " / " << b;  // raw bytes break ties
            }
            for (const auto& c : names) {
                if (ab && fs::nameLess(b, c)) {
                    EXPECT_TRUE(fs::nameLess(a, c)) << a << " < " << b << " < " << c;
                }
            }
        }
    }
}

}  // namespace
