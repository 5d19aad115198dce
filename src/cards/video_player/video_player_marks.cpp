#include "cards/video_player/video_player_marks.h"

#include <algorithm>

#include "cards/video_player/video_player_state.h"

void VideoPlayerMarks::add(int frame, std::string_view label, Vec4f colour) {
    VideoPlayerMark& mark = marks_.emplace_back(VideoPlayerMark{frame, colour, std::string(label)});
    player_.state().registerMark(&mark);
}

void VideoPlayerMarks::clear() {
    for (VideoPlayerMark& mark : marks_) player_.state().unregisterMark(&mark);
    marks_.clear();
}

void VideoPlayer::P::registerMark(VideoPlayerMark* mark) {
    marksDirty = true;
    marks.push_back(mark);
}

void VideoPlayer::P::unregisterMark(VideoPlayerMark* mark) {
    marksDirty = true;
    if (auto it = std::find(marks.begin(), marks.end(), mark); it != marks.end()) marks.erase(it);
}
