#include "widgets/tiles/color_analysis_job.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#if defined(__x86_64__) || defined(_M_X64)
#include <emmintrin.h>
#endif

#include "platform/core/engine.h"
#include "platform/core/jobs.h"
#include "platform/media/texture.h"
#include "platform/ui/image.h"
#include "widgets/tiles/icon_colour_tiles.h"

namespace arhome::widgets {

// ---------------------------------------------------------------- the job

namespace {
// The colour as one little-endian word: red in the low byte, alpha in the high.
std::uint32_t Pack(Color32 c) {
  return static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 |
         static_cast<std::uint32_t>(c.b) << 16 | static_cast<std::uint32_t>(c.a) << 24;
}

}  // namespace

bool ColorAnalysisJob::IsSimilarColor(Color32 a, Color32 b) {
  const int rgb = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  return rgb < 6 && std::abs(a.a - b.a) < 11;
}

int ColorAnalysisJob::CellBitsFor(std::size_t colors) {
  int bits = 5;
  while (bits > 1 && CellCount(bits) > colors) --bits;
  return bits;
}

std::size_t ColorAnalysisJob::CellOf(Color32 c, int cellBits) {
  const int shift = 8 - cellBits;
  return (((static_cast<std::size_t>(c.a >> 6) << cellBits | static_cast<std::size_t>(c.r >> shift)) << cellBits |
           static_cast<std::size_t>(c.g >> shift))
          << cellBits) |
         static_cast<std::size_t>(c.b >> shift);
}

template <class F>
void ColorAnalysisJob::ForEachRun(Color32 c, F&& run) const {
  const int shift = 8 - cellBits;
  // The cells within reach of `c` along one component.
  auto cells = [](int v, int reach, int cellShift, int& lo, int& hi) {
    lo = std::max(0, v - reach) >> cellShift;
    hi = std::min(255, v + reach) >> cellShift;
  };
  int a0, a1, r0, r1, g0, g1, b0, b1;
  cells(c.a, 10, 6, a0, a1);
  cells(c.r, 5, shift, r0, r1);
  cells(c.g, 5, shift, g0, g1);
  cells(c.b, 5, shift, b0, b1);
  for (int a = a0; a <= a1; ++a)
    for (int r = r0; r <= r1; ++r)
      for (int g = g0; g <= g1; ++g) {
        // The cells along blue lie side by side: one run of colours.
        const int cell = ((a << cellBits | r) << cellBits | g) << cellBits;
        const auto line = static_cast<std::size_t>(cell);
        run(cellStarts[line + static_cast<std::size_t>(b0)], cellStarts[line + static_cast<std::size_t>(b1) + 1]);
      }
}

template <class F>
void ColorAnalysisJob::ForEachSimilar(int index, F&& visit) const {
  const Color32 c = colors[static_cast<std::size_t>(index)];
  ForEachRun(c, [&](std::uint32_t begin, std::uint32_t end) {
    for (std::uint32_t j = begin; j < end; ++j)
      if (IsSimilarColor(c, colors[j])) visit(static_cast<std::size_t>(j));
  });
}

void ColorAnalysisJob::Execute(int index) const {
  const Color32 c = colors[static_cast<std::size_t>(index)];
  std::uint32_t similar = 0;
  ForEachRun(c, [&](std::uint32_t begin, std::uint32_t end) {
    std::uint32_t j = begin;
#if defined(__x86_64__) || defined(_M_X64)
    // Four colours at a time: per byte |a - b|; red, green and blue saturated at 6
    // and summed into the low byte; the colour's count kept where both tests pass.
    const __m128i own = _mm_set1_epi32(static_cast<int>(Pack(c)));
    const __m128i six = _mm_set1_epi8(6), six32 = _mm_set1_epi32(6), lowByte = _mm_set1_epi32(0xFF),
                  eleven = _mm_set1_epi32(11);
    __m128i sum = _mm_setzero_si128();
    for (; j + 4 <= end; j += 4) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&colors[j]));
      const __m128i d = _mm_or_si128(_mm_subs_epu8(v, own), _mm_subs_epu8(own, v));
      const __m128i low = _mm_min_epu8(d, six);
      const __m128i rgb =
          _mm_and_si128(_mm_add_epi32(_mm_add_epi32(low, _mm_srli_epi32(low, 8)), _mm_srli_epi32(low, 16)), lowByte);
      const __m128i alike = _mm_and_si128(_mm_cmplt_epi32(rgb, six32), _mm_cmplt_epi32(_mm_srli_epi32(d, 24), eleven));
      sum = _mm_add_epi32(sum, _mm_and_si128(alike, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&counts[j]))));
    }
    alignas(16) std::uint32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), sum);
    similar += lanes[0] + lanes[1] + lanes[2] + lanes[3];
#endif
    for (; j < end; ++j) similar += IsSimilarColor(c, colors[j]) ? counts[j] : 0;
  });
  similarCounts[static_cast<std::size_t>(index)] = similar;
}

// ---------------------------------------------------------------- the analysis

namespace {

// Memory in use (the arrays reserve room for every pixel being a colour of its own,
// which costs only the pages written).
template <class T>
std::size_t BytesOf(const std::vector<T>& v) {
  return v.size() * sizeof(T);
}

// The distinct colours of the pixels in first-seen order, with how many pixels
// have each and the first of them.
struct Distinct {
  std::vector<Color32> colors;
  std::vector<std::uint32_t> counts;
  std::vector<std::uint32_t> first;
  void Reserve(std::size_t n) {
    colors.reserve(n);
    counts.reserve(n);
    first.reserve(n);
  }
  std::size_t bytes() const { return BytesOf(colors) + BytesOf(counts) + BytesOf(first); }
};

// Counts in a flat open-addressing table of entry numbers, at most half full; a run
// of one colour costs one compare. Returns the table's largest size in bytes.
std::size_t CountDistinct(std::span<const Color32> pixels, Distinct& out) {
  out.Reserve(pixels.size());
  int bits = 8;
  std::vector<std::uint32_t> slots(std::size_t{1} << bits, 0);  // 0: empty; else entry + 1
  auto home = [&bits](std::uint32_t key) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bits));
  };
  std::size_t largest = BytesOf(slots);
  std::uint32_t previous = 0, last = 0;  // the previous pixel and its entry
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const std::uint32_t key = Pack(pixels[i]);
    if (i > 0 && key == previous) {
      ++out.counts[last];
      continue;
    }
    previous = key;
    const std::size_t mask = slots.size() - 1;
    std::size_t pos = home(key);
    while (slots[pos] != 0 && Pack(out.colors[slots[pos] - 1]) != key) pos = (pos + 1) & mask;
    if (slots[pos] != 0) {
      last = slots[pos] - 1;
      ++out.counts[last];
      continue;
    }
    last = static_cast<std::uint32_t>(out.colors.size());
    out.colors.push_back(pixels[i]);
    out.counts.push_back(1);
    out.first.push_back(static_cast<std::uint32_t>(i));
    slots[pos] = last + 1;
    if (2 * out.colors.size() > slots.size()) {
      slots.assign(2 * slots.size(), 0);
      ++bits;
      largest = std::max(largest, BytesOf(slots));
      for (std::uint32_t e = 0; e < out.colors.size(); ++e) {
        std::size_t p = home(Pack(out.colors[e]));
        while (slots[p] != 0) p = (p + 1) & (slots.size() - 1);
        slots[p] = e + 1;
      }
    }
  }
  return largest;
}

// A counting sort of the distinct colours by cell. The starts are first the cells'
// ends, and each colour goes just before its cell's end, which moves down; at the
// end they are the starts.
void SortIntoCells(const Distinct& d, int cellBits, Distinct& sorted, std::vector<std::uint32_t>& cellStarts) {
  const std::size_t n = d.colors.size();
  cellStarts.assign(ColorAnalysisJob::CellCount(cellBits) + 1, 0);
  for (Color32 c : d.colors) ++cellStarts[ColorAnalysisJob::CellOf(c, cellBits) + 1];
  for (std::size_t k = 1; k < cellStarts.size(); ++k) cellStarts[k] += cellStarts[k - 1];
  sorted.colors.resize(n);
  sorted.counts.resize(n);
  sorted.first.resize(n);
  for (std::size_t i = n; i-- > 0;) {
    const std::uint32_t k = --cellStarts[ColorAnalysisJob::CellOf(d.colors[i], cellBits) + 1];
    sorted.colors[k] = d.colors[i];
    sorted.counts[k] = d.counts[i];
    sorted.first[k] = d.first[i];
  }
  // Each cell's end moved down to its start, which is the next cell's entry: shift.
  for (std::size_t k = 0; k + 1 < cellStarts.size(); ++k) cellStarts[k] = cellStarts[k + 1];
  cellStarts.back() = static_cast<std::uint32_t>(n);
}

}  // namespace

ColorAnalysisResult AnalyzeSimilarColors(std::span<const Color32> pixels, JobSystem* jobs, int parallelFrom) {
  ColorAnalysisResult result;
  if (pixels.empty()) return result;
  result.found = true;

  Distinct distinct;
  const std::size_t tableBytes = CountDistinct(pixels, distinct);
  result.workingBytes = tableBytes + distinct.bytes();

  const int cellBits = ColorAnalysisJob::CellBitsFor(distinct.colors.size());
  Distinct sorted;
  std::vector<std::uint32_t> cellStarts;
  SortIntoCells(distinct, cellBits, sorted, cellStarts);
  result.workingBytes = std::max(result.workingBytes, distinct.bytes() + sorted.bytes() + BytesOf(cellStarts));
  distinct = {};
  std::vector<std::uint32_t> similarCounts(sorted.colors.size(), 0);
  result.workingBytes = std::max(result.workingBytes, sorted.bytes() + BytesOf(cellStarts) + BytesOf(similarCounts));

  const ColorAnalysisJob job{sorted.colors, sorted.counts, cellStarts, similarCounts, cellBits};
  const int count = static_cast<int>(sorted.colors.size());
  if (jobs && count >= parallelFrom)
    jobs->Run(count, ColorAnalysisJob::kBatch, [&job](int index) { job.Execute(index); });
  else
    for (int index = 0; index < count; ++index) job.Execute(index);

  // Every pixel of a colour has as many similar others (its colour's count less
  // itself); among equal counts the first pixel's slot comes first.
  std::size_t best = 0;
  for (std::size_t k = 1; k < similarCounts.size(); ++k)
    if (similarCounts[k] > similarCounts[best] ||
        (similarCounts[k] == similarCounts[best] && sorted.first[k] < sorted.first[best]))
      best = k;
  result.slot = sorted.first[best];
  result.similar = similarCounts[best] - 1;
  if (result.similar == 0) return result;

  // The mean of the slot's list: every similar pixel but the slot's own.
  std::uint64_t sum[3] = {0, 0, 0};
  job.ForEachSimilar(static_cast<int>(best), [&](std::size_t j) {
    sum[0] += std::uint64_t{sorted.counts[j]} * sorted.colors[j].r;
    sum[1] += std::uint64_t{sorted.counts[j]} * sorted.colors[j].g;
    sum[2] += std::uint64_t{sorted.counts[j]} * sorted.colors[j].b;
  });
  const Color32 own = sorted.colors[best];
  sum[0] -= own.r;
  sum[1] -= own.g;
  sum[2] -= own.b;
  const double scale = 255.0 * static_cast<double>(result.similar);
  result.mean = Color(static_cast<float>(static_cast<double>(sum[0]) / scale),
                      static_cast<float>(static_cast<double>(sum[1]) / scale),
                      static_cast<float>(static_cast<double>(sum[2]) / scale), 1);
  return result;
}

// ---------------------------------------------------------------- the component

void jobsystemanlansyts::AnalyzeColors() {
  if (!targetTexture) {
    log().Error("No target texture assigned!");
    return;
  }
  // The workers read a copy of the pixels as 32-bit colours, released at the end.
  const std::vector<Color32> pixels = targetTexture->GetPixels32();
  const ColorAnalysisResult result = AnalyzeSimilarColors(pixels, &engine().Service<JobSystem>());
  if (!result.found) {
    log().Error("jobsystemanlansyts: the target texture has no pixels; the image keeps its colour");
    return;
  }
  showimgae->color = result.mean;
}

const std::vector<Color>* jobsystemanlansyts::GetLargestColorList(const std::vector<std::vector<Color>>& lists) {
  const std::vector<Color>* largest = nullptr;
  for (const auto& list : lists)
    if (!largest || list.size() > largest->size()) largest = &list;
  return largest;
}

// The icon tiles take the mean of a hue sector the same way.
Color jobsystemanlansyts::GetAverageColor(const std::vector<Color>& colors) {
  return ColorAnalyzer::GetAverageColor(colors);
}

}  // namespace arhome::widgets
