#include "cards/media_list/media_menu_entries.h"

namespace {

struct EntryLook {
    CID id;
    std::string_view textKey;
    std::string_view icon;
    std::string_view tint;
};

constexpr EntryLook MediaMenuLooks[] = {
    {CID::cutVideoClip, "MEDIA_LIST.CUT_VIDEO_CLIP", "icons/clip_cutting.webp", "aqua"},
    {CID::uploadToCloud, "MEDIA_LIST.UPLOAD_TO_CLOUD", "icons/cloud.webp", ""},
    {CID::renderVideoClip, "MEDIA_LIST.RENDER_VIDEO_CLIP", "icons/render.webp", ""},
    {CID::renderAllSelected, "MEDIA_LIST.RENDER_ALL_SELECTED_VIDEO_CLIPS", "icons/render.webp", ""},
    {CID::goToTagging, "MEDIA_LIST.GO_TO_TAGGING", "icons/tagging.webp", "yellow"},
    {CID::createStaticDrawing, "MEDIA_LIST.CREATE_STATIC_DRAWING", "icons/static_drawing.webp", "green"},
    {CID::goToDynamicDrawing, "MEDIA_LIST.GO_TO_DYNAMIC_DRAWING", "icons/dynamic_drawing.webp", "green"},
    {CID::createDynamicDrawingMultiFrame, "MEDIA_LIST.CREATE_DYNAMIC_DRAWING_MF", "icons/dynamic_drawing.webp",
     "green"},
    {CID::createDynamicDrawingSingleFrame, "MEDIA_LIST.CREATE_DYNAMIC_DRAWING_SF", "icons/hybrid_drawing.webp",
     "green"},
    {CID::analyzeVideo, "MEDIA_LIST.ANALYZE_VIDEO", "icons/small/analysis.webp", "green"},
    {CID::analyzedClipList, "MEDIA_LIST.ANALYZED_CLIP_LIST", "icons/analysis_multiple.webp", "green"},
    {CID::editPlayerLayout, "EDIT", "icons/player_layout.webp", "red"},
    {CID::editTacticalBoard, "EDIT", "icons/tactical_board.webp", "red"},
    {CID::goToVideoEditor, "MEDIA_LIST.GO_TO_VIDEO_EDITOR", "icons/assembling.webp", "red"},
    {CID::burnOutTextSettings, "MEDIA_LIST.BURN_OUT_TEXT_SETTINGS", "icons/fire.webp", ""},
    {CID::addIcon, "PLAYER_LAYOUT.ADD.ICON", "icons/score_smile_outline.webp", ""},
    {CID::rename, "RENAME", "icons/abc.webp", ""},
    {CID::createCopy, "MEDIA_LIST.CREATE_COPY", "icons/duplicate.webp", ""},
    {CID::remove, "REMOVE", "icons/x.webp", "red"},
    {CID::moveToTrash, "TRASH.MOVE_TO_TRASH", "icons/trash.webp", "red"},
    {CID::showInDirectory, "MEDIA_LIST.SHOW_IN_DIRECTORY", "icons/directory.webp", ""},
    {CID::showMediaLocation, "MEDIA_LIST.SHOW_MEDIA_LOCATION", "icons/directory.webp", ""},
    {CID::goToMediaList, "MEDIA_LIST.GO_TO_MEDIA_LIST", "icons/media.webp", ""},
    {CID::createReport, "STATISTICS.CREATE_REPORT", "icons/statistics.webp", "yellow"},
    {CID::add, "ADD", "icons/append.webp", ""},
    {CID::preview, "PREVIEW", "icons/media.webp", "aqua"},
};

class MenuBuilder {
public:
    void add(CID id) { entries.push_back(mediaMenuEntry(id)); }
    void add(CID id, std::string_view textKey) {
        MediaMenuEntry entry = mediaMenuEntry(id);
        entry.textKey = textKey;
        entries.push_back(entry);
    }
    void separator() {
        MediaMenuEntry entry;
        entry.separator = true;
        entries.push_back(entry);
    }
    std::vector<MediaMenuEntry> entries;
};

}  // namespace

MediaMenuEntry mediaMenuEntry(CID id) {
    for (const EntryLook& look : MediaMenuLooks) {
        if (look.id == id) return MediaMenuEntry{false, id, look.textKey, look.icon, look.tint};
    }
    return MediaMenuEntry{false, id, {}, {}, {}};
}

std::vector<MediaMenuEntry> mediaMenuEntries(const MediaMenuInputs& in) {
    using media::Type;
    const Type type = in.media.type;
    const bool fileOrCut = type == Type::file || type == Type::cut;
    const bool locatable = fileOrCut || type == Type::dynamic_drawing;
    const bool hasFileType = type == Type::file && in.media.m_file_type.has_value();
    const bool video = hasFileType && *in.media.m_file_type == media::FileType::video;
    const bool audio = hasFileType && *in.media.m_file_type == media::FileType::audio;
    const bool copyable = type == Type::dynamic_drawing || type == Type::assembling;
    MenuBuilder menu;
    if (in.count >= 2) {
        if (in.compact) {
            menu.add(CID::goToMediaList);
        } else {
            menu.add(CID::goToVideoEditor);
            menu.add(CID::renderAllSelected);
            menu.separator();
            if (in.inTrash)
                menu.add(CID::remove, "MEDIA_LIST.SELECTION.REMOVE_SELECTED");
            else
                menu.add(CID::moveToTrash);
        }
        if (in.hasOnAdd) menu.add(CID::add);
        return std::move(menu.entries);
    }
    if (in.allowPreview) menu.add(CID::preview);
    if (in.compact) {
        if (locatable) menu.add(CID::showInDirectory);
        if (in.recursiveSearch) menu.add(CID::showMediaLocation);
        menu.add(CID::addIcon);
        menu.add(CID::rename);
        if (!audio) menu.add(CID::burnOutTextSettings);
        if (copyable) menu.add(CID::createCopy);
        menu.add(CID::goToMediaList);
        if (in.hasOnAdd) menu.add(CID::add);
        return std::move(menu.entries);
    }
    if (type == Type::player_layout) menu.add(CID::editPlayerLayout);
    if (type == Type::tactical_board) menu.add(CID::editTacticalBoard);
    if (fileOrCut) {
        menu.add(CID::cutVideoClip);
        menu.add(CID::goToTagging);
    }
    if (in.hasTagging) menu.add(CID::createReport);
    menu.add(CID::createStaticDrawing);
    if (type == Type::dynamic_drawing) {
        menu.add(CID::goToDynamicDrawing);
    } else if (fileOrCut) {
        menu.add(CID::createDynamicDrawingSingleFrame);
        menu.add(CID::createDynamicDrawingMultiFrame);
    }
    const bool analysable = in.analysisOptions && in.media.cloud_connected;
    if (analysable && fileOrCut)
        menu.add(CID::analyzeVideo, in.completeAnalysis ? "MEDIA_LIST.OPEN_ANALYSIS" : "MEDIA_LIST.ANALYZE_VIDEO");
    if (analysable && type == Type::file && in.partialAnalysis) menu.add(CID::analyzedClipList);
    menu.add(CID::goToVideoEditor);
    if (locatable) menu.add(CID::showInDirectory);
    if (in.recursiveSearch) menu.add(CID::showMediaLocation);
    menu.add(CID::renderVideoClip);
    if (video) menu.add(CID::uploadToCloud);
    menu.separator();
    menu.add(CID::addIcon);
    menu.add(CID::rename);
    if (!audio) menu.add(CID::burnOutTextSettings);
    if (copyable) menu.add(CID::createCopy);
    if (in.inTrash)
        menu.add(CID::remove);
    else
        menu.add(CID::moveToTrash);
    if (in.hasOnAdd) menu.add(CID::add);
    return std::move(menu.entries);
}
