#pragma once
// Marks on a player's seek slider: labelled, coloured frames that other screens put on the
// player in groups. A group owns its marks (at stable addresses) and registers each with its
// player, which keeps only pointers and rebuilds the slider's mark buttons once per change at
// its next tick. A group must not outlive its player.

#include <list>
#include <string>
#include <string_view>

#include "util/math/vec.h"

class VideoPlayer;

struct VideoPlayerMark {
    int frame = 0;
    Vec4f colour{1.0f, 1.0f, 1.0f, 1.0f};
    std::string label;
};

class VideoPlayerMarks {
public:
    explicit VideoPlayerMarks(VideoPlayer& player) : player_(player) {}
    ~VideoPlayerMarks() { clear(); }
    VideoPlayerMarks(const VideoPlayerMarks&) = delete;
    VideoPlayerMarks& operator=(const VideoPlayerMarks&) = delete;

    void add(int frame, std::string_view label, Vec4f colour);
    void add(int frame, std::string_view label, float red, float green, float blue) {
        add(frame, label, Vec4f{red, green, blue, 1.0f});
    }
    void clear();

private:
    VideoPlayer& player_;
    std::list<VideoPlayerMark> marks_;
};
