#pragma once
// The decoding state of a video clip, shared by the clip, the loading coroutines, the probe
// thread and the "Video decoder" thread. Internal to the clip library: only the video sources
// include it.

#include <atomic>
#include <climits>
#include <map>
#include <mutex>
#include <string>

#include "clip/frame.h"
#include "clip/io/downloader.h"
#include "clip/video.h"
#include "util/co/event_queue.h"
#include "util/optional.h"
#include "util/types.h"
#include "workspace/entity_ids.h"

struct AVFormatContext;
struct AVStream;
struct AVCodecContext;
struct AVIOContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;
class Thread;

namespace clip {

// What the loading coroutines hand down: exactly one of path, uuid and source is set.
struct VideoLoadParams {
    Shared<Video::Decoder> decoder;
    Optional<std::string> path;
    Optional<MediaUuid> uuid;
    Shared<io::ByteSource> source;
};

struct VideoLoadResult {
    std::string error;
};

// Passed from a seek to the frame receiver.
struct SeekProgress {
    bool pending = false;
    bool reached = false;
    int target = 0;
};

class Video::Decoder {
public:
    // An optional int shared without a lock: this value stands for "none".
    static constexpr int NoFrame = INT_MIN;
    // Sound chunks wait this many seconds behind a frame before they are attached to it.
    static constexpr double AudioLagSeconds = 0.1;

    explicit Decoder(Workspace& workspace);
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // ---- loading ----
    co::Task<AsyncResult<Shared<Clip>>> load(VideoLoadParams params, Shared<Clip> clip, Weak<EventQueueImpl<>> queue,
                                             Workspace& workspace);
    co::Task<VideoLoadResult> loadInternal(Workspace& workspace, VideoLoadParams params);
    co::Task<VideoLoadResult> loadInternalProcess(Workspace& workspace, VideoLoadParams params,
                                                  io::DownloaderStatus status);
    // Blocking: opens the container through the byte bridge and checks its streams.
    std::string openAndProbe(const VideoLoadParams& params);
    void updateDurationFromContainer();
    // The time of the stream's last picture after its first, from the packets at the end of the
    // stream; none for a live source or when the end cannot be read. Leaves the demuxer at the
    // start again.
    Optional<double> scanLastPictureSeconds();
    // The frame count and length from the last picture's index (the count every decoded picture
    // needs); the container's duration when the end could not be read.
    void updateLengthFromStream();
    // Runs on the main thread from the event queue: the "Video decoder" thread, unless the
    // decoder is gone.
    static void startDecoderThread(Workspace& workspace, Weak<Decoder> weak);

    // ---- the byte bridge (FFmpeg's custom I/O callbacks) ----
    static int ioRead(void* opaque, u8* buffer, int size);
    static i64 ioSeek(void* opaque, i64 offset, int whence);

    // ---- the decoder thread ----
    void threadMain(Thread& thread);
    void step();
    bool planDecoding();
    bool decodePacket();
    int receiveVideoFrame(SeekProgress& progress, bool seeking);
    // The first index that shows a picture of this timestamp (stream ticks).
    int indexOfTimestamp(i64 stamp) const;
    bool seekTo(int frame, bool flush, int depth = 0);
    // Puts the demuxer before the stream's first picture.
    void seekDemuxerToStart();
    int binarySearchSeek(u64 size, i64 target);
    int sendAudioPacket(AVPacket* packet);
    int receiveAudio();
    // Empties the codec at the end of the stream so that its last frames are stored too.
    void drainVideoCodec(SeekProgress& progress, bool seeking);

    // ---- the frame store ----
    // The current position, not before the stream's first frame, clamped into the frame count.
    int targetFrame() const;
    // Under frameMutex: the stored picture for the target is final. A variable-rate stream may
    // still replace it with a later picture of the same first index, until a picture past the
    // target (or the stream's end) has been stored.
    bool targetSettledLocked(int target) const;
    // Under frameMutex.
    void trimFramesLocked();
    void clearFrames();
    void storeDecodedFrame(const AVFrame* decoded, int index, double seconds, bool seeking);

    Weak<Decoder> self;
    std::mutex workerMutex;
    io::Downloader downloader;
    std::atomic<bool> isLive{false};
    std::atomic<bool> ignoreLive{false};

    AVFormatContext* formatContext = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVCodecContext* videoCodecContext = nullptr;
    AVCodecContext* audioCodecContext = nullptr;
    AVIOContext* ioContext = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* decodedFrame = nullptr;

    i64 cachedSize = 0;
    bool cachedSizeValid = false;
    i64 cachedSizeTimeMs = 0;
    std::atomic<bool> madeByProgram{false};
    bool highBitDepth = false;
    int rotation = 0;
    std::atomic<int> keepBehind{20};
    std::atomic<int> keepAhead{80};
    std::atomic<bool> frameAccurate{true};
    SwrContext* resampler = nullptr;
    bool resamplerFailed = false;

    std::mutex frameMutex;
    bool bufferEmpty = true;
    int bufferedFirst = 0;
    int bufferedLast = 0;
    int idleCount = 0;
    std::atomic<int> firstFrame{NoFrame};
    bool decodedSinceSeek = false;
    std::map<int, Shared<Frame>> frames;
    std::atomic<bool> trimNeeded{true};
    std::atomic<int> previousFrame{0};
    std::atomic<int> currentFrame{0};
    std::atomic<int> lastDecoded{0};
    int maxDecoded = 0;
    // The demuxer met the end of the data since the last seek; the codec has been emptied.
    bool endOfStream = false;
    // The store holds the stream's last picture: the codec was emptied at the end since the store
    // was last cleared.
    std::atomic<bool> storeHasEnd{false};
    // Pictures may share a first index (a variable frame rate): see targetSettledLocked.
    bool variableRate = false;
    // MPEG-TS and MPEG-PS: a seek to the start goes by bytes, since their time seeks go by the
    // clock reference, which runs ahead of the pictures' timestamps.
    bool startSeeksByBytes = false;
    std::atomic<double> duration{0.0};
    std::atomic<int> computedFrameCount{0};
    std::atomic<int> frameCount{0};
    std::atomic<float> fps{0.0f};
    i64 startTicks = 0;
    double videoTicksPerSecond = 0.0;
    double audioTicksPerSecond = 0.0;
    double startSeconds = 0.0;
    // How early a picture may lie before an index's time and still be shown there
    // (video_rules::indexTolerance).
    double indexTolerance = 0.5;
    // The highest index decoded since the last seek; NoFrame before the first.
    int maxDecodedSinceSeek = NoFrame;
    int seekCorrection = 0;
    std::mutex audioMutex;
    std::map<float, std::vector<i16>> audio;
    float sampleAspectRatio = 1.0f;
    std::atomic<int> width{0};
    std::atomic<int> height{0};
    std::atomic<bool> stop{false};
};

}  // namespace clip
