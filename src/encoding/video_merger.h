#pragma once
// Joins the parts of a split recording (same resolution, codecs, formats and frame rate) into one
// file by copying their compressed packets one part after the other; nothing is decoded. The work
// runs on a thread of its own; reports reach the owner on the main thread through the task runner
// and are dropped once the merger is gone.

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "util/co/watcher.h"
#include "util/types.h"

namespace co {
class TaskRunner;
}

struct MergeRequest {
    // One path per part, in order (an empty path for a row without a file).
    std::vector<std::string> footages;
    // Where the merged file goes.
    std::string targetDirectory;
    // Called on the worker thread before each part is read, with its index and the stop flag
    // (lets tests act at a known point of the copy).
    Func<void(std::size_t footage, const std::atomic<bool>& stop)> onFootageStart;
};

struct MergeProgress {
    // Fraction of the parts' bytes read so far, 0 to 1.
    float progress = 0.0f;
    // Set in the final report only.
    bool done = false;
    bool failed = false;
    // The error of a failed merge, else empty.
    std::string message;
    // The merged file, in the final report of a merge that wrote one.
    std::string outputPath;
};

// The text of a key in the user's language (the mismatch messages carry one "{}" for the name).
using MergeTranslate = std::function<std::string(std::string_view key)>;

class VideoMerger {
public:
    // Starts the merge at once on a thread of its own.
    VideoMerger(Shared<co::TaskRunner> runner, MergeRequest request, Func<void(const MergeProgress&)> onProgress,
                MergeTranslate translate);
    VideoMerger(const VideoMerger&) = delete;
    VideoMerger& operator=(const VideoMerger&) = delete;
    // Main thread. Asks the worker to stop before its next packet read, waits for it to finish
    // the file written so far, and drops every report not yet delivered.
    ~VideoMerger();

    // The whole merge on the calling thread; false with `error` set on failure. `output` is the
    // merged file's path once it has been chosen.
    static bool merge(MergeRequest& request, const std::atomic<bool>& stop, MergeTranslate& translate,
                      Func<void(float)>& report, std::string& output, std::string& error);

    // The output path for the parts: the target directory, then the parts' names without
    // extension while the path is at most 180 characters long, then "_merged", the first number
    // from 1000 to 1999 whose file does not exist yet, and the first part's extension.
    static std::string outputPathFor(const std::vector<std::string>& footages, std::string_view targetDirectory);

private:
    void threadMain(MergeRequest request);
    void report(MergeProgress progress);

    WatcherMaster scope_;
    Shared<Watcher> watcher_;
    Shared<co::TaskRunner> runner_;
    Func<void(const MergeProgress&)> onProgress_;
    MergeTranslate translate_;
    std::atomic<bool> stopRequested_{false};
    std::thread thread_;
};
