#include "engine/render/FacingRanges.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

using Geometry = RenderFrame::StaticGeometry;

// Directions cut into a cap at each pole and three bands of eight sectors between them: top
// first and bottom last, so the ranges an eye sees tend to lie side by side.
constexpr int kSectors = 8;
constexpr int kBins = 2 + 3 * kSectors;

int BinOf(const Vector3& n) {
  if (n.y > 0.92f) return 0;
  if (n.y < -0.92f) return kBins - 1;
  int band = n.y > 0.38f ? 0 : (n.y >= -0.38f ? 1 : 2);
  float turn = (std::atan2(n.z, n.x) + glm::pi<float>()) / glm::two_pi<float>();
  int sector = std::clamp(static_cast<int>(turn * kSectors), 0, kSectors - 1);
  return 1 + band * kSectors + sector;
}

}  // namespace

void FacingRanges::Sort(Geometry& geometry) {
  geometry.ranges.clear();
  const std::size_t triangles = geometry.closedIndexCount / 3;
  if (triangles == 0) return;
  std::vector<Vector3> normals(triangles);
  std::vector<int> bins(triangles);
  std::array<std::size_t, kBins + 1> starts{};
  for (std::size_t t = 0; t < triangles; ++t) {
    const Vector3& a = geometry.vertices[geometry.indices[t * 3]].position;
    const Vector3& b = geometry.vertices[geometry.indices[t * 3 + 1]].position;
    const Vector3& c = geometry.vertices[geometry.indices[t * 3 + 2]].position;
    Vector3 n = glm::cross(b - a, c - a);
    float length = glm::length(n);
    normals[t] = length > 0.0f ? n / length : Vector3(0.0f);
    bins[t] = BinOf(normals[t]);
    ++starts[static_cast<std::size_t>(bins[t]) + 1];
  }
  for (int bin = 0; bin < kBins; ++bin) starts[bin + 1] += starts[bin];

  // Counting sort of the triangles by bin, keeping their order within a bin.
  std::vector<std::uint32_t> sorted(geometry.closedIndexCount);
  std::vector<Vector3> sortedNormals(triangles);
  std::array<std::size_t, kBins> next{};
  std::copy(starts.begin(), starts.end() - 1, next.begin());
  for (std::size_t t = 0; t < triangles; ++t) {
    std::size_t to = next[static_cast<std::size_t>(bins[t])]++;
    std::copy_n(geometry.indices.begin() + static_cast<std::ptrdiff_t>(t * 3), 3,
                sorted.begin() + static_cast<std::ptrdiff_t>(to * 3));
    sortedNormals[to] = normals[t];
  }
  std::copy(sorted.begin(), sorted.end(), geometry.indices.begin());
  geometry.trianglePlanes.resize(triangles);
  for (std::size_t t = 0; t < triangles; ++t) {
    const Vector3& a = geometry.vertices[geometry.indices[t * 3]].position;
    geometry.trianglePlanes[t] = Vector4(sortedNormals[t], glm::dot(sortedNormals[t], a));
  }

  for (int bin = 0; bin < kBins; ++bin) {
    const std::size_t from = starts[bin], to = starts[bin + 1];
    if (from == to) continue;
    Geometry::FacingRange range;
    range.first = from;
    range.count = to - from;
    Vector3 sum(0.0f);
    for (std::size_t t = from; t < to; ++t) sum += sortedNormals[t];
    const float length = glm::length(sum);
    range.axis = length > 1e-6f ? sum / length : Vector3(0.0f, 1.0f, 0.0f);
    float minCos = 1.0f;
    range.lo = Vector3(std::numeric_limits<float>::max());
    range.hi = Vector3(std::numeric_limits<float>::lowest());
    for (std::size_t t = from; t < to; ++t) {
      minCos = std::min(minCos, glm::dot(sortedNormals[t], range.axis));
      for (std::size_t corner = 0; corner < 3; ++corner) {
        const Vector3& p = geometry.vertices[geometry.indices[t * 3 + corner]].position;
        range.lo = glm::min(range.lo, p);
        range.hi = glm::max(range.hi, p);
      }
    }
    // A cone wider than a half sphere (or a degenerate triangle's zero normal) decides nothing.
    const bool decides = minCos > 0.0f && length > 1e-6f;
    range.sinHalfAngle = decides ? std::sqrt(std::max(0.0f, 1.0f - minCos * minCos)) : 2.0f;
    geometry.ranges.push_back(range);
  }
}

bool FacingRanges::Faces(const Geometry::FacingRange& range, const Vector3& eye, bool toward) {
  // A triangle at p with normal n faces away when n . (p - eye) >= 0. For every n within the
  // cone that holds when the angle between the axis and (p - eye) is at most 90 degrees less
  // the cone's half angle, i.e. axis . (p - eye) >= |p - eye| sin(half angle); the box gives
  // the least of the left side and the most of the right. Facing the eye is the same seen
  // along the opposite axis.
  if (range.sinHalfAngle > 1.0f) return false;
  const Vector3 axis = toward ? -range.axis : range.axis;
  const Vector3 centre = (range.lo + range.hi) * 0.5f - eye, extents = (range.hi - range.lo) * 0.5f;
  const float least = glm::dot(axis, centre) - glm::dot(glm::abs(axis), extents);
  if (least <= 0.0f) return false;
  const float farthest = glm::length(glm::abs(centre) + extents);
  return least > range.sinHalfAngle * farthest;
}

std::size_t FacingRanges::AppendFacing(const Geometry& geometry, const Vector3& eye, std::vector<std::uint32_t>& out) {
  const std::size_t before = out.size();
  const Vector4 eye4(eye, -1.0f);
  for (const Geometry::FacingRange& range : geometry.ranges) {
    if (Faces(range, eye, false)) continue;
    auto first = geometry.indices.begin() + static_cast<std::ptrdiff_t>(range.first * 3);
    if (Faces(range, eye, true)) {
      out.insert(out.end(), first, first + static_cast<std::ptrdiff_t>(range.count * 3));
      continue;
    }
    for (std::size_t t = range.first; t < range.first + range.count; ++t) {
      // n . eye - n . a > 0: the eye is on the outer side of the triangle's plane.
      if (glm::dot(geometry.trianglePlanes[t], eye4) > 0.0f) {
        auto at = geometry.indices.begin() + static_cast<std::ptrdiff_t>(t * 3);
        out.insert(out.end(), at, at + 3);
      }
    }
  }
  return out.size() - before;
}

}  // namespace engine
