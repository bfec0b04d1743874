#pragma once
// The stand-alone analyser: the most common colour of one texture, where two
// pixels count as alike when their colours are similar (IsSimilarColor). Each
// pixel's slot would list every other pixel similar to it; the answer is the first
// slot with the most entries, and the mean of what it lists.
//
// The same answer, without the lists and without comparing every pixel with every
// other: pixels of one colour have the same similar pixels, so the analysis counts
// each distinct colour once, and compares a distinct colour only with the colours
// near it. The distinct colours are sorted into cells of a grid over red, green,
// blue (cells 8 to 128 wide: about as many cells as colours) and alpha (64 wide);
// similar colours differ by at most 5 in red, green and blue and by 10 in alpha, so
// they lie in the cell or the next one or two along each. The comparisons run on the
// engine's worker threads, one index per distinct colour, 64 at a time, while the
// calling thread waits; an icon of fewer than 16384 distinct colours is done sooner
// on the calling thread than the workers would take to wake.
//
// Memory: the 32-bit copy of the pixels, and about 28 bytes per distinct colour at
// the largest (the colours, their counts and first pixels, the sorted copy, the
// cell starts).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace arhome {
class Image;
class JobSystem;
class Texture2D;
}  // namespace arhome

namespace arhome::widgets {

// One index per distinct colour of the texture. Everything it reads is prepared
// before it runs and read-only meanwhile; index i writes only similarCounts[i].
struct ColorAnalysisJob {
  // The distinct colours, sorted by cell, and how many pixels have each.
  std::span<const Color32> colors;
  std::span<const std::uint32_t> counts;
  // Where each cell's colours begin in `colors`; one more entry than cells.
  std::span<const std::uint32_t> cellStarts;
  // Pixels similar to colour i, its own pixels included.
  std::span<std::uint32_t> similarCounts;
  // Cells along red, green and blue: 2^cellBits (1..5) of them, each 256 >> cellBits wide.
  int cellBits = 4;

  static constexpr int kBatch = 64;
  // Fewer distinct colours run on the calling thread: waking the workers costs more.
  static constexpr int kParallelColors = 256 * kBatch;

  // The grid for `colors` distinct colours: about one cell per colour.
  static int CellBitsFor(std::size_t colors);
  static std::size_t CellCount(int cellBits) { return std::size_t{4} << (3 * cellBits); }
  // Cells run by alpha, then red, green and blue, so a cell's neighbours along blue
  // are next to it.
  static std::size_t CellOf(Color32 c, int cellBits);

  void Execute(int index) const;
  // Calls `run(begin, end)` for every run of colours in the cells within reach of `c`.
  template <class F>
  void ForEachRun(Color32 c, F&& run) const;
  // Calls `visit(j)` for every distinct colour j similar to colour `index` (itself included).
  template <class F>
  void ForEachSimilar(int index, F&& visit) const;

  // |Δred| + |Δgreen| + |Δblue| < 6 and |Δalpha| < 11, on the bytes.
  static bool IsSimilarColor(Color32 a, Color32 b);
};

// What the analysis found in a texture's pixels.
struct ColorAnalysisResult {
  bool found = false;            // false only for a texture without pixels
  std::size_t slot = 0;          // the first pixel with the most similar other pixels
  std::size_t similar = 0;       // how many other pixels are similar to it
  Color mean{0, 0, 0, 1};        // their mean colour, alpha 1; (0, 0, 0, 1) when there are none
  std::size_t workingBytes = 0;  // memory the analysis held at its largest
};

// The comparisons run on `jobs` when the texture has at least `parallelFrom` distinct
// colours, else (or with `jobs` none) on the calling thread.
ColorAnalysisResult AnalyzeSimilarColors(std::span<const Color32> pixels, JobSystem* jobs,
                                         int parallelFrom = ColorAnalysisJob::kParallelColors);

// At start, paints `showimgae` in the most common colour of `targetTexture`.
class jobsystemanlansyts : public Component {
 public:
  std::shared_ptr<Texture2D> targetTexture;
  Ref<Image> showimgae;

  void Start() override { AnalyzeColors(); }
  void AnalyzeColors();

  // The list with the most entries, the first of equal ones; none without lists.
  static const std::vector<Color>* GetLargestColorList(const std::vector<std::vector<Color>>& lists);
  // The mean of the red, green and blue components, alpha 1; (0, 0, 0, 1) for none.
  static Color GetAverageColor(const std::vector<Color>& colors);
};

}  // namespace arhome::widgets
