#pragma once
// How far the scenery moves on the screen from one presented picture to the next: the sprites
// that scroll sideways (columns, coins, birds: commands whose step motion is horizontal) are
// matched with the same sprite in the picture before (same sprite and height, nearest drawn x);
// the median of their drawn displacements, each as a share of its own step's motion, times the
// median step is that picture's scroll distance. Pictures where nothing could be matched count
// no distance.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/display_list.hpp"

namespace bench {

class ScrollMeter {
public:
    // A picture shown: its display list drawn at `stepFraction`, presented at `ms`.
    void shown(const engine::DisplayList& list, double stepFraction, double ms) {
        std::vector<Drawn> now;
        for (const engine::DrawCmd& c : list.cmds)
            if (c.kind == engine::DrawKind::Sprite && c.dx != 0 && c.dy == 0)
                now.push_back({c.sprite, engine::atMoment(c, stepFraction).x, c.y, std::abs(c.dx)});
        // Each sprite's displacement as a share of its own step (birds fly faster than the
        // columns scroll), the picture's median share in pixels of the columns' step.
        std::vector<double> moved, steps;
        for (const Drawn& d : now) {
            double best = 1e9;
            for (const Drawn& p : last_)
                if (p.sprite == d.sprite && p.y == d.y && std::abs(d.x - p.x) < std::abs(best))
                    best = d.x - p.x;
            if (std::abs(best) <= 3 * d.step) {
                moved.push_back(std::abs(best) / d.step);
                steps.push_back(d.step);
            }
        }
        if (!moved.empty() && havePrevious_) {
            auto median = [](std::vector<double>& v) {
                std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
                return v[v.size() / 2];
            };
            const double share = median(moved);
            shares_.push_back(share);
            distances_.push_back(share * median(steps));
        }
        if (havePrevious_) intervals_.push_back(ms - lastMs_);
        last_ = std::move(now);
        lastMs_ = ms;
        havePrevious_ = true;
    }

    // "scroll per picture: S of a step (from A to B, −X % / +Y %; P5 to P95 −U % / +V %), mean
    //  M px, N pictures; present interval median I ms (P10 .., P90 ..)"
    std::string report() const {
        if (shares_.empty()) return "scroll per picture: nothing scrolled";
        std::vector<double> sh = shares_;
        std::sort(sh.begin(), sh.end());
        const double mean = meanShare();
        std::vector<double> iv = intervals_;
        std::sort(iv.begin(), iv.end());
        auto pct = [](const std::vector<double>& v, double p) {
            return v.empty() ? 0.0 : v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
        };
        auto off = [&](double v) { return (v / mean - 1) * 100; };
        char buf[400];
        std::snprintf(
            buf, sizeof buf,
            "scroll per picture: %.4f of a step (from %.4f to %.4f, %+.1f %% / %+.1f %% of the mean; "
            "P5 to P95 %+.1f %% / %+.1f %%), mean %.3f px, %zu pictures; present interval median %.2f "
            "ms (P10 %.2f, P90 %.2f)",
            mean, sh.front(), sh.back(), off(sh.front()), off(sh.back()), off(pct(sh, 0.05)),
            off(pct(sh, 0.95)), meanDistance(), sh.size(), pct(iv, 0.5), pct(iv, 0.1), pct(iv, 0.9));
        return buf;
    }
    // The largest distance of a picture's scroll from the mean, as a share of the mean (0.05 is
    // ±5 %), each sprite's scroll taken as a share of its own step so that speed-ups in the run
    // do not count.
    double spread() const {
        const double mean = meanShare();
        double worst = 0;
        for (double d : shares_)
            worst = std::max(worst, std::abs(d / mean - 1));
        return worst;
    }
    double meanShare() const {
        double sum = 0;
        for (double d : shares_)
            sum += d;
        return shares_.empty() ? 0 : sum / static_cast<double>(shares_.size());
    }
    double meanDistance() const {
        double sum = 0;
        for (double d : distances_)
            sum += d;
        return distances_.empty() ? 0 : sum / static_cast<double>(distances_.size());
    }

private:
    struct Drawn {
        engine::Sprite sprite;
        double x, y, step;
    };
    std::vector<Drawn> last_;
    std::vector<double> distances_, shares_, intervals_;
    double lastMs_ = 0;
    bool havePrevious_ = false;
};

} // namespace bench
