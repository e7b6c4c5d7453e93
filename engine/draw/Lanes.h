#pragma once
// Four floats worked on at once, for the raster's inner loops. Each lane does exactly what the
// same operation on one float does (IEEE single precision, rounded per operation, nothing
// fused), so a picture comes out byte for byte the same either way.
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace engine::raster::lanes {

using Floats = float __attribute__((vector_size(16)));
using Ints = std::int32_t __attribute__((vector_size(16)));
/// Four RGBA pixels, R in the low byte (as they lie in memory on a little-endian machine).
using Words = std::uint32_t __attribute__((vector_size(16)));

inline Floats Load(const float* from) {
    Floats v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

inline void Store(float* to, Floats v) {
    std::memcpy(to, &v, sizeof v);
}

inline Floats Splat(float v) {
    return Floats{v, v, v, v};
}

/// `v`, `v` + 1, `v` + 2 and `v` + 3: four pixels' x side by side (exact while |v| < 2^24).
inline Floats Consecutive(float v) {
    return Floats{v, v + 1, v + 2, v + 3};
}

inline Words LoadWords(const std::uint8_t* from) {
    Words v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

inline void StoreWords(std::uint8_t* to, Words v) {
    std::memcpy(to, &v, sizeof v);
}

/// `yes` where `mask` is set (all ones), `no` elsewhere.
inline Words Select(Ints mask, Words yes, Words no) {
    const Words m = reinterpret_cast<Words>(mask);
    return (m & yes) | (~m & no);
}

/// `yes` where `mask` is set (all ones), `no` elsewhere.
inline Floats Select(Ints mask, Floats yes, Floats no) {
    return reinterpret_cast<Floats>((mask & reinterpret_cast<Ints>(yes)) |
                                    (~mask & reinterpret_cast<Ints>(no)));
}

/// As std::clamp(v, 0.0f, 1.0f) lane by lane (a NaN stays NaN).
inline Floats Clamp01(Floats v) {
    const Floats zero = Splat(0), one = Splat(1);
    return Select(v < zero, zero, Select(one < v, one, v));
}

/// As std::min(a, b) lane by lane: `a` unless `b` is less.
inline Floats Min(Floats a, Floats b) {
    return Select(b < a, b, a);
}

/// As std::abs lane by lane.
inline Floats Abs(Floats v) {
    return reinterpret_cast<Floats>(reinterpret_cast<Ints>(v) & 0x7fffffff);
}

/// Truncated towards zero, as a cast of one float to int.
inline Ints Truncated(Floats v) {
    return __builtin_convertvector(v, Ints);
}

inline Floats Sqrt(Floats v) {
#if defined(__SSE2__)
    return reinterpret_cast<Floats>(_mm_sqrt_ps(reinterpret_cast<__m128>(v)));
#elif defined(__wasm_simd128__)
    return reinterpret_cast<Floats>(wasm_f32x4_sqrt(reinterpret_cast<v128_t>(v)));
#else
    return Floats{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}

/// Whether any lane of a comparison's mask is set.
inline bool Any(Ints mask) {
#if defined(__SSE2__)
    return _mm_movemask_ps(reinterpret_cast<__m128>(mask)) != 0;
#elif defined(__wasm_simd128__)
    return wasm_v128_any_true(reinterpret_cast<v128_t>(mask));
#else
    return (mask[0] | mask[1] | mask[2] | mask[3]) != 0;
#endif
}

/// Whether every lane of a comparison's mask is set.
inline bool All(Ints mask) {
#if defined(__SSE2__)
    return _mm_movemask_ps(reinterpret_cast<__m128>(mask)) == 15;
#elif defined(__wasm_simd128__)
    return wasm_i32x4_all_true(reinterpret_cast<v128_t>(mask));
#else
    return (mask[0] & mask[1] & mask[2] & mask[3]) != 0;
#endif
}

/// A byte channel (0 for R ... 3 for A) of four pixels, as floats.
inline Floats Channel(Words pixels, int channel) {
    return __builtin_convertvector((pixels >> (8 * channel)) & 255, Floats);
}

/// As a cast of v * 255 + 0.5 to std::uint8_t, one float at a time: truncated, and only the low
/// byte kept.
inline Words ToByte(Floats v) {
    return reinterpret_cast<Words>(Truncated(v * Splat(255.0f) + Splat(0.5f))) & 255;
}

}  // namespace engine::raster::lanes
