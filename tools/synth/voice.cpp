#include "synth/voice.hpp"

#include "synth/edged_wave.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools::synth {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// The shortest attack and release. Quicker ramps click: the corner where the level starts to move
// is heard as a tick across the whole spectrum.
constexpr double kMinAttack = 0.003, kMinRelease = 0.005;

// A small fast generator: the same seed always gives the same noise.
class Noise {
public:
    // Zero is replaced because shifts and xors can never leave a zero state, which would give a
    // constant instead of noise.
    explicit Noise(unsigned seed) : s_(seed ? seed : 0x9e3779b9u) {}
    double next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<double>(s_) / 2147483648.0 - 1.0;
    }

private:
    unsigned s_;
};

// State-variable filter (trapezoidal form: stable while the cutoff moves).
class Svf {
public:
    void set(double hz, double q) {
        // Keeps the tangent's argument below pi/2, where it would blow up. Only coefficients
        // change here, so the cutoff can move mid-note without losing the filter's memory.
        hz = std::clamp(hz, 10.0, 0.45 * kSampleRate);
        double g = std::tan(std::numbers::pi * hz / kSampleRate);
        k_ = 1 / q;
        a1_ = 1 / (1 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    // Returns {low, high}.
    std::pair<double, double> step(double x) {
        double v3 = x - ic2_;
        double v1 = a1_ * ic1_ + a2_ * v3;
        double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        return {v2, x - k_ * v1 - v2};
    }

private:
    double k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// Plucked string: a noise burst circulating in a tuned delay line that loses a little each trip.
class Pluck {
public:
    Pluck(double hz, double ring, double bright, unsigned seed) {
        damp_ = 0.5 * (1 - bright); // 0.5 = the classic two-point average, 0 = none
        delay_ = std::max(2.0, kSampleRate / hz - damp_);
        loss_ = std::pow(10.0, -3.0 / (ring * hz)); // -60 dB after `ring` seconds
        line_.assign(static_cast<std::size_t>(std::ceil(delay_)) + 2, 0.0f);
        // The burst that sets the string going: noise darkened by two low-pass stages (the
        // brightness sets where: 1.2 kHz at 0, 12 kHz at 1), run twice round the line so that its
        // end meets its start. Raw noise there was a click across the whole spectrum at every
        // pluck. It keeps the level the single gentler stage of old gave it, so instruments keep
        // their balance.
        Noise n(seed);
        std::vector<double> burst(line_.size());
        const double old = 0.15 + 0.85 * bright;
        double oldLp = 0, oldSum = 0, oldPower = 0;
        for (double& b : burst) {
            b = n.next();
            oldLp += old * (b - oldLp);
            oldSum += oldLp;
            oldPower += oldLp * oldLp;
        }
        const double cutoff = std::min(1200 * std::pow(10.0, bright), 0.45 * kSampleRate);
        const double c = 1 - std::exp(-kTwoPi * cutoff / kSampleRate);
        double lp1 = 0, lp2 = 0;
        for (int round = 0; round < 2; ++round)
            for (std::size_t i = 0; i < burst.size(); ++i) {
                lp1 += c * (burst[i] - lp1);
                lp2 += c * (lp1 - lp2);
                if (round == 1) line_[i] = static_cast<float>(lp2);
            }
        const auto count = static_cast<double>(line_.size());
        double sum = 0, power = 0;
        for (const float v : line_) {
            sum += v;
            power += static_cast<double>(v) * v;
        }
        const double mean = sum / count;
        const double rms = std::sqrt(std::max(power / count - mean * mean, 1e-18));
        const double oldRms =
            std::sqrt(std::max(oldPower / count - (oldSum / count) * (oldSum / count), 0.0));
        for (auto& v : line_)
            v = static_cast<float>((v - mean) * oldRms / rms);
    }
    double step() {
        const double size = static_cast<double>(line_.size());
        double pos = static_cast<double>(write_) - delay_;
        if (pos < 0) pos += size;
        auto i0 = static_cast<std::size_t>(pos);
        double fr = pos - static_cast<double>(i0);
        double s = line_[i0 % line_.size()] * (1 - fr) + line_[(i0 + 1) % line_.size()] * fr;
        double y = loss_ * ((1 - damp_) * s + damp_ * prev_);
        prev_ = s;
        line_[write_] = static_cast<float>(y);
        write_ = (write_ + 1) % line_.size();
        return s;
    }

private:
    std::vector<float> line_;
    std::size_t write_ = 0;
    double delay_ = 2, loss_ = 1, damp_ = 0.5, prev_ = 0;
};

// From 1 to 0 over `length` seconds on (1 - t / length)², which falls fast first; its first few
// milliseconds bend (a cubic joining it with the same slope) so that it leaves its start level
// without a corner, which would click.
double fastFall(double t, double length) {
    const double bend = std::min(0.003, length / 2);
    auto fall = [length](double u) {
        const double x = 1 - u / length;
        return x * x;
    };
    if (t >= bend) return fall(t);
    const double s = t / bend;
    const double slope = -2 * (1 - bend / length) / length * bend; // at the bend's end, per bend
    return (2 * s * s * s - 3 * s * s + 1) + (-2 * s * s * s + 3 * s * s) * fall(bend) +
           (s * s * s - s * s) * slope;
}

double gateOf(const Layer& l, double gate) {
    return l.hold ? *l.hold : gate;
}

} // namespace

double envelopeAt(const Layer& l, double gate, double t) {
    const double a = std::max(l.attack, kMinAttack), d = l.decay, r = std::max(l.release, kMinRelease);
    auto held = [&](double u) {
        if (u < a) return 0.5 - 0.5 * std::cos(std::numbers::pi * u / a); // no corner where it starts
        if (u < a + d) return l.sustain + (1 - l.sustain) * fastFall(u - a, d);
        return l.sustain;
    };
    if (t < 0) return 0;
    if (t < gate) return held(t);
    if (t - gate >= r) return 0;
    return held(gate) * fastFall(t - gate, r);
}

double layerLength(const Layer& l, double gate) {
    const double a = std::max(l.attack, kMinAttack), r = std::max(l.release, kMinRelease);
    double g = gateOf(l, gate);
    // Without sustain the sound is over once the decay ends, however long the key is held.
    if (l.sustain <= 0) g = std::min(g, a + l.decay);
    return g + r;
}

Buffer renderLayer(const Layer& l, double baseHz, double gate, double velocity) {
    const double g = gateOf(l, gate);
    const double len = layerLength(l, gate);
    Buffer out(toSamples(len));
    const double hz0 = (l.freq ? *l.freq : baseHz) * l.ratio * std::pow(2.0, l.detuneCents / 1200);
    const double slideTime = l.slideTime ? *l.slideTime : len;
    Noise noise(l.seed);
    std::optional<Pluck> pluck;
    if (l.wave == Wave::Pluck) pluck.emplace(hz0, l.ring, l.bright, l.seed);
    Svf lowpass, highpass;
    // The pitch first, a sample at a time (the band-limited waves need it ahead).
    std::vector<double> cycles(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double semis = l.slideSemitones * std::min(t / std::max(slideTime, 1e-6), 1.0);
        if (l.vibratoDepth != 0 && t > l.vibratoDelay) {
            double fadeIn = std::min((t - l.vibratoDelay) / 0.15, 1.0);
            semis += l.vibratoDepth * fadeIn * std::sin(kTwoPi * l.vibratoRate * t);
        }
        cycles[i] = hz0 * std::pow(2.0, semis / 12) / kSampleRate;
    }
    std::vector<double> edged;
    if (l.wave == Wave::Triangle || l.wave == Wave::Square || l.wave == Wave::Saw)
        edged = renderEdgedWave(l.wave, cycles, l.duty);
    double phase = 0, modPhase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double dt = cycles[i];
        const double env = envelopeAt(l, g, t);

        double v = 0;
        switch (l.wave) {
        case Wave::Sine: {
            double p = phase;
            if (l.fmIndex != 0) p += l.fmIndex * env * std::sin(kTwoPi * modPhase) / kTwoPi;
            if (l.partials.empty()) {
                v = std::sin(kTwoPi * p);
            } else {
                for (std::size_t k = 0; k < l.partials.size(); ++k)
                    if ((k + 1) * dt < 0.5)
                        v += l.partials[k] * std::sin(kTwoPi * p * static_cast<double>(k + 1));
            }
            break;
        }
        case Wave::Triangle:
        case Wave::Square:
        case Wave::Saw:
            v = edged[i];
            break;
        case Wave::Noise:
            v = noise.next();
            break;
        case Wave::Pluck:
            v = pluck->step();
            break;
        }
        phase += dt;
        phase -= std::floor(phase);
        modPhase += dt * l.fmRatio;
        modPhase -= std::floor(modPhase);

        if (l.lowpass.on() || l.highpass.on()) {
            if (i % 16 == 0) {
                double x = len > 0 ? t / len : 0;
                if (l.lowpass.on())
                    lowpass.set(l.lowpass.from * std::pow(l.lowpass.to / l.lowpass.from, x), l.q);
                if (l.highpass.on())
                    highpass.set(l.highpass.from * std::pow(l.highpass.to / l.highpass.from, x), l.q);
            }
            if (l.lowpass.on()) v = lowpass.step(v).first;
            if (l.highpass.on()) v = highpass.step(v).second;
        }
        double amp = env * l.gain * velocity;
        if (l.tremoloDepth != 0)
            amp *= 1 - l.tremoloDepth * (0.5 + 0.5 * std::sin(kTwoPi * l.tremoloRate * t));
        out[i] = static_cast<float>(v * amp);
    }
    return out;
}

Buffer renderLayers(const std::vector<Layer>& layers, double baseHz, std::optional<double> gate,
                    double velocity) {
    Buffer out;
    for (const auto& l : layers) {
        double g = gate ? *gate : std::max(l.attack, kMinAttack) + l.decay;
        Buffer one = renderLayer(l, baseHz, g, velocity);
        double gain = 1;
        for (int k = 0; k < l.repeatCount; ++k, gain *= l.repeatGain)
            mixInto(out, one, toSamples(l.at + k * l.repeatEvery), gain);
    }
    return out;
}

void mixInto(Buffer& dst, const Buffer& src, std::size_t offset, double gain) {
    // Grows but never shrinks dst, filling gaps with silence; sums are not clipped.
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i)
        dst[offset + i] += static_cast<float>(src[i] * gain);
}

} // namespace tools::synth
