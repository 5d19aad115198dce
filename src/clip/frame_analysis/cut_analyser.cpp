#include "clip/frame_analysis/cut_analyser.h"

#include <cstdlib>
#include <deque>
#include <numeric>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "clip/frame_analysis/global_shift.h"
#include "clip/frame_analysis/image_mat.h"

namespace clip {

struct CutAnalyser::P {
    cv::Mat previousEdges;
    Image previousGray;
    bool previousGrayValid = false;
    std::deque<float> scores;
    i64 shiftTotal = 0;
    int shiftCount = 0;
};

CutAnalyser::CutAnalyser() : p_(std::make_unique<P>()) {}
CutAnalyser::~CutAnalyser() = default;

namespace {

Image copyGray(const Image& gray) {
    Image copy;
    copy.format = Pixel::Gray8;
    copy.width = gray.width;
    copy.height = gray.height;
    copy.stride = gray.stride;
    copy.pixels = uniqdata<unsigned char>::copyOf(gray.pixels.data(), gray.pixels.size());
    return copy;
}

}  // namespace

Optional<CutFound> CutAnalyser::analyse(const Image& gray, int position) {
    P& p = *p_;
    const cv::Mat picture = imageToFloatMat(gray);
    cv::Mat edges;
    cv::Sobel(picture, edges, CV_8U, 3, 3, 5, 1, 0, cv::BORDER_DEFAULT);
    cv::GaussianBlur(edges, edges, cv::Size(7, 7), 1, 0, cv::BORDER_DEFAULT);

    Optional<CutFound> cut;
    if (!p.previousEdges.empty() && p.previousGrayValid) {
        const auto [dx, dy] = estimateGlobalShift(p.previousGray.pixels.data(), gray.pixels.data(), gray.width,
                                                  gray.height, gray.stride);
        p.shiftCount += 1;
        p.shiftTotal += std::abs(dx) + std::abs(dy);

        cv::normalize(edges, edges, 0, 255, cv::NORM_MINMAX);
        const cv::Mat moveBack = (cv::Mat_<double>(2, 3) << 1, 0, -dx, 0, 1, -dy);
        cv::Mat warped;
        cv::warpAffine(edges, warped, moveBack, edges.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(0));
        cv::Mat diff;
        cv::absdiff(p.previousEdges, warped, diff);
        cv::Mat eroded;
        cv::erode(diff, eroded, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3)));
        const float score = static_cast<float>(cv::sum(eroded)[0] / (double(gray.width) * gray.height));

        bool isCut = false;
        // Early in the range the score is judged against the few scores there are, so that a cut
        // in the first frames is found too.
        if (p.scores.size() >= EarlyScoreMinimum) {
            const float mean = std::accumulate(p.scores.begin(), p.scores.end(), 0.0f) /
                               static_cast<float>(p.scores.size());
            const float threshold = 2 * mean + 0.3f;
            // Across a hard cut the shift estimate is arbitrary and often large on one axis only
            // (dx -12, dy -1): either axis will do.
            isCut = score > threshold && (std::abs(dx) > MinCutShift || std::abs(dy) > MinCutShift);
        }
        if (isCut) {
            const float averageShift = p.shiftCount > 0 ? float(p.shiftTotal) / float(p.shiftCount) : 0.0f;
            cut = CutFound{position, score, averageShift};
            p.shiftTotal = 0;
            p.shiftCount = 0;
        } else {
            p.scores.push_back(score);
        }
        if (p.scores.size() > ScoreWindow) p.scores.pop_front();
    }
    p.previousEdges = edges;
    p.previousGray = copyGray(gray);
    p.previousGrayValid = true;
    return cut;
}

}  // namespace clip
