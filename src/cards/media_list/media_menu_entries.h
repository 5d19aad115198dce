#pragma once
// The entries of the media context menu of the list card: which entries a media (or the
// selection) gets, in which order, with which text, icon and tint. Built from a copy of what the
// card knows when the menu opens, so that it can be decided without any widget.

#include <string_view>
#include <vector>

#include "util/types.h"
#include "workspace/media_description.h"

// The entries of the media context menu; the values are also handed to the drawing action,
// which tells its three entries apart by them.
enum class CID : u32 {
    cutVideoClip = 1,
    uploadToCloud = 2,
    renderVideoClip = 3,
    renderAllSelected = 4,
    goToTagging = 5,
    createStaticDrawing = 6,
    goToDynamicDrawing = 7,
    createDynamicDrawingMultiFrame = 8,
    createDynamicDrawingSingleFrame = 9,
    analyzeVideo = 10,
    analyzedClipList = 11,
    editPlayerLayout = 12,
    editTacticalBoard = 13,
    goToVideoEditor = 14,
    burnOutTextSettings = 15,
    addIcon = 16,
    rename = 17,
    createCopy = 18,
    remove = 19,
    moveToTrash = 20,
    showInDirectory = 21,
    showMediaLocation = 22,
    goToMediaList = 23,
    createReport = 24,
    add = 25,
    preview = 26,
};

struct MediaMenuInputs {
    // The clicked media's row.
    MediaDescription media;
    // The clicked media and every selected media, each once.
    u32 count = 1;
    bool compact = false;
    bool allowPreview = false;
    bool hasOnAdd = false;
    // The directory shown exists and is the trash.
    bool inTrash = false;
    // The list shows a recursive search with some search text.
    bool recursiveSearch = false;
    bool analysisOptions = false;
    bool hasTagging = false;
    bool completeAnalysis = false;
    bool partialAnalysis = false;
};

struct MediaMenuEntry {
    // A separator row carries no entry.
    bool separator = false;
    CID id = CID::preview;
    std::string_view textKey;
    std::string_view icon;
    // Theme colour name; empty for the neutral tint.
    std::string_view tint;
};

std::vector<MediaMenuEntry> mediaMenuEntries(const MediaMenuInputs& in);
// The text key, icon and tint of an entry (the default text of entries that have two).
MediaMenuEntry mediaMenuEntry(CID id);
