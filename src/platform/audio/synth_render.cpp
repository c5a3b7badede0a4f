/*
 * Renders layered sound definitions into float samples at kSynthRate. RenderSound sizes one buffer
 * from the layers or the given duration, works out a pitch sweep and a held time for each layer,
 * and has RenderLayer add it at its start offset; a short fade and NormalizePeak finish the clip.
 * Inside RenderLayer a sample goes from oscillator or noise through the optional filter to the
 * envelope and gains. Phases, noise and filter state are local to each call, so layers meet only
 * in the output buffer.
 */
#include "platform/audio/synth_render.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/audio/audio_clip.hpp"

namespace qw {
namespace {

constexpr float kSampleRate = static_cast<float>(kSynthRate);
constexpr float kSamplePeriod = 1.0f / kSampleRate;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Shortest attack and release we allow: anything quicker is heard as a click.
constexpr float kMinAttack = 0.0015f;
constexpr float kMinRelease = 0.005f;
constexpr std::size_t kControlSamples = 8;

class Noise {
  public:
    // Zero is a fixed point of these shifts and xors: the generator would return the same value
    // forever, so a zero seed is replaced.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Dividing by 2^31 maps the unsigned state onto -1 to 1: a state of 2^31 gives 0.
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

  private:
    std::uint32_t state_;
};

// Removes the step discontinuity of naive square and saw waves, which otherwise
// alias into a harsh fizz at the higher notes.
float PolyBlep(float t, float dt) {
    // t is the phase in cycles and dt the step per sample, so only samples within one step of the
    // wrap are corrected. At t = 0 the result is -1, and the saw becomes 2 * 0 - 1 + 1 = 0, the
    // middle of its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// A table sine: partials of every note of a tune make std::sin the bulk of the load time.
float TableSine(float phase) {
    constexpr int kSize = 2048;
    // Built once, on the first call. The extra last entry lets the interpolation read table[i + 1]
    // in the final cell without wrapping.
    static const auto table = [] {
        std::array<float, kSize + 1> t{};
        for (int i = 0; i <= kSize; ++i) t[i] = std::sin(kTwoPi * static_cast<float>(i) / kSize);
        return t;
    }();
    const float x = phase * kSize;
    const auto i = std::min(static_cast<int>(x), kSize - 1);
    const float frac = x - static_cast<float>(i);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

float Oscillate(Waveform wave, float phase, float dt, float duty) {
    switch (wave) {
        case Waveform::sine:
            return TableSine(phase);
        case Waveform::triangle: {
            // The quarter-cycle shift starts the triangle at zero: phase 0 gives 4 * 0.25 - 1 = 0,
            // phase 0.25 gives -1 and phase 0.75 gives 1.
            float x = phase + 0.25f;
            x -= std::floor(x);
            return 4.0f * std::fabs(x - 0.5f) - 1.0f;
        }
        case Waveform::saw:
            return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
        case Waveform::square: {
            float v = phase < duty ? 1.0f : -1.0f;
            v += PolyBlep(phase, dt);
            // A square jumps twice per cycle, so the falling edge needs its own correction.
            // shifted is the phase counted from that edge: with duty 0.25, phase 0.25 gives 1.0,
            // which wraps to 0.
            float shifted = phase + 1.0f - duty;
            shifted -= std::floor(shifted);
            v -= PolyBlep(shifted, dt);
            return v;
        }
        case Waveform::noise:
            break;
    }
    return 0.0f;
}

float Shape(SweepCurve curve, float u) {
    switch (curve) {
        case SweepCurve::easeOut:
            return 1.0f - (1.0f - u) * (1.0f - u);
        case SweepCurve::easeIn:
            return u * u;
        // Linear and exponential both pass u through; Sweep is what tells them apart.
        default:
            return u;
    }
}

float Sweep(SweepCurve curve, float from, float to, float u) {
    const float s = Shape(curve, u);
    // Other curves move by ratio, so equal steps sound like equal intervals: 200 to 800 at s = 0.5
    // gives 400, not 500. A ratio needs both ends positive, hence the straight-line fallback.
    if (curve == SweepCurve::linear || from <= 0.0f || to <= 0.0f) return from + (to - from) * s;
    return from * std::pow(to / from, s);
}

float EnvelopeLevel(const Envelope& e, float t, float held) {
    const float attack = std::max(e.attack, kMinAttack);
    // The level as if the note were never let go. The decay falls along a square: with sustain
    // 0.5, halfway through it is 0.5 + 0.5 * 0.25 = 0.625.
    auto sustained = [&](float at) {
        if (at < attack) return at / attack;
        if (e.decay > 0.0f && at < attack + e.decay) {
            const float x = 1.0f - (at - attack) / e.decay;
            return e.sustain + (1.0f - e.sustain) * x * x;
        }
        return e.sustain;
    };
    if (t < held) return sustained(t);
    const float release = std::max(e.release, kMinRelease);
    const float x = (t - held) / release;
    if (x >= 1.0f) return 0.0f;
    // Release starts from the level reached at held, so a note let go halfway up its attack fades
    // from 0.5 instead of jumping to sustain.
    return sustained(held) * (1.0f - x) * (1.0f - x);
}

// Topology-preserving state-variable filter: stays stable while its cutoff sweeps.
class StateVariableFilter {
  public:
    // Changes only the coefficients and leaves the integrator state alone, so retuning in mid-note
    // does not restart the filter. The cutoff stays below half the sample rate because tan grows
    // without bound there.
    void Tune(float cutoff, float q) {
        const float fc = std::clamp(cutoff, 20.0f, 0.45f * kSampleRate);
        const float g = std::tan(std::numbers::pi_v<float> * fc / kSampleRate);
        k_ = 1.0f / std::max(q, 0.1f);
        a1_ = 1.0f / (1.0f + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    float Process(FilterType type, float v0) {
        const float v3 = v0 - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        switch (type) {
            case FilterType::lowpass:
                return v2;
            case FilterType::bandpass:
                return v1;
            case FilterType::highpass:
                return v0 - k_ * v1 - v2;
            case FilterType::none:
                break;
        }
        return v0;
    }

  private:
    // With these starting gains lowpass and bandpass output stays at 0, so Tune has to run before
    // the first Process.
    float k_ = 1.0f, a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
    float ic1_ = 0.0f, ic2_ = 0.0f;
};

}  // namespace

PitchSweep LayerPitch(const LayerDef& layer, float noteHz) {
    // bend is in semitones: 12 doubles the pitch, -12 halves it.
    const float bend = std::exp2(layer.bend / 12.0f);
    if (noteHz > 0.0f) {
        const float from = noteHz * layer.ratio;
        return {from, from * bend};
    }
    // Without a freq the pitch is 0 Hz, which RenderLayer takes as unpitched noise for a noise
    // layer and as silence from the oscillators. An explicit freqEnd wins over bend.
    const float from = layer.freq.value_or(0.0f);
    return {from, layer.freqEnd.value_or(from * bend)};
}

float SoundLayerHeld(const LayerDef& layer) {
    // Uses the same attack floor as EnvelopeLevel; if the two differed, a very short attack would
    // push the decay past the held time.
    return std::max(layer.envelope.attack, kMinAttack) + layer.envelope.decay + layer.envelope.hold;
}

float LayerTail(const LayerDef& layer, float held) {
    return held + std::max(layer.envelope.release, kMinRelease);
}

void RenderLayer(const LayerDef& layer, PitchSweep pitch, float held, float gain, std::uint32_t seed,
                 std::span<float> out) {
    const float length = LayerTail(layer, held);
    const auto count = std::min(out.size(), static_cast<std::size_t>(std::ceil(length * kSampleRate)));
    const float sweepTime = layer.sweepTime > 0.0f ? layer.sweepTime : length;

    static constexpr Partial kFundamental{1.0f, 1.0f};
    const std::span<const Partial> partials = layer.partials.empty()
                                                  ? std::span<const Partial>(&kFundamental, 1)
                                                  : std::span<const Partial>(layer.partials);
    // At most a handful of partials; a fixed array keeps this free of allocation.
    constexpr std::size_t kMaxPartials = 16;
    float phases[kMaxPartials] = {};
    const std::size_t partialCount = std::min(partials.size(), kMaxPartials);

    Noise noise(seed);
    float heldNoise = noise.Next();
    float noisePhase = 0.0f;
    StateVariableFilter filter;
    const bool filtered = layer.filter.type != FilterType::none;

    // The level is also 0 at t = 0, so without this bound the early exit below would stop the loop
    // on its first sample.
    const float attackEnd = std::max(layer.envelope.attack, kMinAttack);
    float hz = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) * kSamplePeriod;
        const float level = EnvelopeLevel(layer.envelope, t, held);
        if (level <= 0.0f && t > attackEnd) break;  // a finished envelope never rises again

        // Pitch moves at a control rate; per-sample pow and exp2 would dominate the cost.
        if (i % kControlSamples == 0) {
            hz = Sweep(layer.curve, pitch.from, pitch.to, std::min(t / sweepTime, 1.0f));
            if (layer.vibrato.depth > 0.0f && t > layer.vibrato.delay) {
                // Vibrato depth is in semitones and fades in over 0.15 s after the delay. The sine
                // also starts from zero there, so the pitch does not jump.
                const float fadeIn = std::min((t - layer.vibrato.delay) / 0.15f, 1.0f);
                hz *= std::exp2(fadeIn * layer.vibrato.depth / 12.0f *
                                std::sin(kTwoPi * layer.vibrato.rate * (t - layer.vibrato.delay)));
            }
        }

        float value = 0.0f;
        if (layer.wave == Waveform::noise) {
            if (hz > 0.0f) {
                // Pitched noise holds each random value for one cycle, so hz sets how often it
                // changes.
                noisePhase += hz / kSampleRate;
                if (noisePhase >= 1.0f) {
                    noisePhase -= std::floor(noisePhase);
                    heldNoise = noise.Next();
                }
                value = heldNoise;
            } else {
                value = noise.Next();
            }
        } else {
            for (std::size_t p = 0; p < partialCount; ++p) {
                // dt is cycles per sample. Staying under 0.45 also means one subtraction is enough
                // to wrap the phase. A skipped partial keeps its phase and resumes from it if the
                // sweep brings it back into range.
                const float dt = hz * partials[p].ratio / kSampleRate;
                if (dt <= 0.0f || dt >= 0.45f) continue;  // above what the rate can carry
                value += partials[p].gain * Oscillate(layer.wave, phases[p], dt, layer.duty);
                phases[p] += dt;
                if (phases[p] >= 1.0f) phases[p] -= 1.0f;
            }
            if (layer.noise > 0.0f) value = value * (1.0f - layer.noise) + noise.Next() * layer.noise;
        }

        if (filtered) {
            // Sample 0 always tunes, so Process never sees the starting gains. The cutoff sweeps
            // over the whole note with its release, not over sweepTime.
            if (i % 32 == 0) {
                const float cutoff = Sweep(SweepCurve::exponential, layer.filter.cutoff,
                                           layer.filter.cutoffEnd, std::min(t / length, 1.0f));
                filter.Tune(cutoff, layer.filter.q);
            }
            value = filter.Process(layer.filter.type, value);
        }
        out[i] += gain * layer.gain * level * value;
    }
}

std::vector<float> RenderSound(const SoundDef& sound, std::uint32_t seed) {
    float length = 0.0f;
    for (const LayerDef& layer : sound.layers)
        length = std::max(length, layer.start + LayerTail(layer, SoundLayerHeld(layer)));
    // A given duration replaces the measured length both ways: it can cut layers off or leave
    // silence after them.
    if (sound.duration) length = *sound.duration;

    std::vector<float> samples(static_cast<std::size_t>(std::ceil(length * kSampleRate)), 0.0f);
    for (std::size_t n = 0; n < sound.layers.size(); ++n) {
        const LayerDef& layer = sound.layers[n];
        const auto offset = static_cast<std::size_t>(std::lround(layer.start * kSampleRate));
        if (offset >= samples.size()) continue;
        // A note of 0 Hz selects the layer's own freq. The seed offset gives each layer its own
        // noise, so two noise layers do not simply double each other.
        RenderLayer(layer, LayerPitch(layer, 0.0f), SoundLayerHeld(layer), 1.0f,
                    seed + static_cast<std::uint32_t>(n) * 7919u, std::span<float>(samples).subspan(offset));
    }
    // A duration that cuts a layer short must not end on a click.
    const std::size_t fade =
        std::min<std::size_t>(samples.size(), static_cast<std::size_t>(kSampleRate * 0.004f));
    // Counts back from the end: i = 0 is the last sample and becomes exactly 0.
    for (std::size_t i = 0; i < fade; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    NormalizePeak(samples, sound.volume);
    return samples;
}

void NormalizePeak(std::span<float> samples, float peak) {
    float largest = 0.0f;
    for (float s : samples) largest = std::max(largest, std::fabs(s));
    // Near-silence is left as it is; scaling would divide by zero or blow up rounding residue.
    if (largest <= 1e-9f) return;
    const float scale = peak / largest;
    for (float& s : samples) s *= scale;
}

std::uint32_t SeedFromName(std::string_view name) {
    // 32-bit FNV-1a. Reading the characters as unsigned keeps the hash of non-ASCII names the same
    // whether or not char is signed.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

}  // namespace qw
