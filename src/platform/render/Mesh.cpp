/*
 * Builds triangle meshes from formulas, height samples, swept lines or OBJ text, and hands out the
 * named ones from a shared cache. The builders fill a fresh MeshData through AddQuad, Append or
 * direct pushes, then call Finish to complete the optional attributes and the bounds; composite
 * shapes are scaled boxes and cylinders appended together. GetMesh picks a builder by name or
 * passes a file's text to ParseObj, and stores what succeeds. GetMesh and TrimMeshCache share the
 * cache under one mutex, while the builders share no state.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <sstream>

namespace hw {

void MeshData::ComputeBounds() {
  if (positions.empty()) {
    boundsMin = boundsMax = Vec3(0.f);
    return;
  }
  // Starting from a real position rather than zero keeps the origin out of the box when the mesh
  // lies away from it.
  boundsMin = boundsMax = positions[0];
  for (auto& p : positions) {
    boundsMin = glm::min(boundsMin, p);
    boundsMax = glm::max(boundsMax, p);
  }
}

// The source must have a normal for each position, since normals are read without a check; short
// uvs and colours are filled with zero and white. The bounds are recomputed over the whole mesh on
// each call.
void MeshData::Append(const MeshData& o, const Mat4& m, const Vec4& tint) {
  uint32_t base = static_cast<uint32_t>(positions.size());
  // The inverse transpose keeps normals perpendicular to their surface under uneven scaling, which
  // the truck's flattened boxes rely on. It needs a matrix that can be inverted, so no axis may be
  // scaled to zero.
  glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
  for (size_t i = 0; i < o.positions.size(); ++i) {
    positions.push_back(Vec3(m * Vec4(o.positions[i], 1.f)));
    normals.push_back(glm::normalize(nm * o.normals[i]));
    uvs.push_back(i < o.uvs.size() ? o.uvs[i] : Vec2(0.f));
    colors.push_back((i < o.colors.size() ? o.colors[i] : Vec4(1.f)) * tint);
  }
  // The source's indices count from its own first vertex. A box has 24 vertices, so when a second
  // box is appended to the first, its index 0 becomes 24.
  for (uint32_t idx : o.indices) indices.push_back(base + idx);
  ComputeBounds();
}

namespace {

// Pads colours with white and uvs with zero up to the vertex count, so the arrays can be read side
// by side. Normals are not padded: a builder must supply them itself.
void Finish(MeshData& m) {
  if (m.colors.size() < m.positions.size()) m.colors.resize(m.positions.size(), Vec4(1.f));
  if (m.uvs.size() < m.positions.size()) m.uvs.resize(m.positions.size(), Vec2(0.f));
  m.ComputeBounds();
}

// One flat face: corners bottom left, top left, top right, bottom right as seen from the side the
// normal points to, so a texture stands upright and unmirrored on it.
void AddQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  // The four corners are not shared with other faces, so each face keeps its own flat normal and a
  // full 0 to 1 texture square.
  uint32_t base = static_cast<uint32_t>(m.positions.size());
  for (Vec3 p : {a, b, c, d}) {
    m.positions.push_back(p);
    m.normals.push_back(n);
  }
  m.uvs.insert(m.uvs.end(), {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)});
  // Two triangles split along the diagonal from a to c, both clockwise as seen from the side the
  // normal points to.
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Points are scaled first, then rotated, then moved, so a size is given along the shape's own axes
// before it is turned.
Mat4 TRS(Vec3 t, Vec3 eulerDeg, Vec3 s) {
  Mat4 m = glm::translate(Mat4(1.f), t);
  m = m * glm::mat4_cast(math::Euler(eulerDeg));
  return glm::scale(m, s);
}

MeshPtr MakeTruck() {
  auto m = std::make_shared<MeshData>();
  m->name = "truck";
  auto box = MakeBox();
  auto wheel = MakeCylinder(16);
  const Vec4 body(1.f), glass(0.55f, 0.7f, 0.85f, 1.f), tyre(0.12f, 0.12f, 0.12f, 1.f), cargo(0.85f, 0.85f, 0.85f, 1.f);
  m->Append(*box, TRS({0, 1.5f, 2.3f}, {0, 0, 0}, {2.3f, 1.9f, 2.0f}), body);    // cab
  // The cab's front face is at z = 2.3 + 1.0 = 3.3 and the glass spans 3.31 to 3.35. The small gap
  // stops the two surfaces from coinciding and flickering.
  m->Append(*box, TRS({0, 2.0f, 3.33f}, {0, 0, 0}, {2.0f, 0.8f, 0.04f}), glass); // windscreen
  m->Append(*box, TRS({0, 0.75f, 0.f}, {0, 0, 0}, {2.2f, 0.3f, 6.4f}), tyre);     // chassis, inside the cab's sides
  m->Append(*box, TRS({0, 1.9f, -1.1f}, {0, 0, 0}, {2.4f, 2.1f, 4.4f}), cargo);   // cargo box
  // The cylinder is 2 high along Y, so the scale of 0.2 makes a wheel 0.4 wide, and the quarter
  // turn about Z then lays its axle along X. With radius 0.5 and its centre at y = 0.5 it touches
  // the ground at y = 0.
  for (float x : {-1.1f, 1.1f})
    for (float z : {2.3f, -2.2f}) m->Append(*wheel, TRS({x, 0.5f, z}, {0, 0, 90}, {1.f, 0.2f, 1.f}), tyre);
  Finish(*m);
  return m;
}

MeshPtr MakeArrow() {
  auto m = std::make_shared<MeshData>();
  m->name = "arrow";
  auto box = MakeBox();
  // The shaft runs from z = -1.0 to 0.2, where the head begins, and its thickness of 0.15 matches
  // the head's y0 and y1.
  m->Append(*box, TRS({0, 0, -0.4f}, {0, 0, 0}, {0.4f, 0.15f, 1.2f}));
  // The head: a flat triangle prism pointing to +Z.
  const float y0 = -0.075f, y1 = 0.075f;
  Vec3 l(-0.5f, 0, 0.2f), r(0.5f, 0, 0.2f), t(0, 0, 1.f);
  MeshData head;
  auto tri = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 n) {
    uint32_t base = static_cast<uint32_t>(head.positions.size());
    for (Vec3 p : {a, b, c}) {
      head.positions.push_back(p);
      head.normals.push_back(n);
    }
    head.indices.insert(head.indices.end(), {base, base + 1, base + 2});
  };
  auto at = [](Vec3 p, float y) { return Vec3(p.x, y, p.z); };
  tri(at(l, y1), at(t, y1), at(r, y1), {0, 1, 0});
  tri(at(l, y0), at(r, y0), at(t, y0), {0, -1, 0});
  AddQuad(head, at(l, y0), at(l, y1), at(r, y1), at(r, y0), {0, 0, -1});
  AddQuad(head, at(r, y0), at(r, y1), at(t, y1), at(t, y0), glm::normalize(Vec3(0.8f, 0, 0.5f)));
  AddQuad(head, at(t, y0), at(t, y1), at(l, y1), at(l, y0), glm::normalize(Vec3(-0.8f, 0, 0.5f)));
  m->Append(head, Mat4(1.f));
  Finish(*m);
  return m;
}

MeshPtr MakeArch() {
  auto m = std::make_shared<MeshData>();
  m->name = "arch";
  auto box = MakeBox();
  // The pillars' inner faces are at x = -3.2 and 3.2, leaving a passage 6.4 wide. They end at y =
  // 4.5, exactly where the beam starts.
  m->Append(*box, TRS({-3.6f, 2.25f, 0}, {0, 0, 0}, {0.8f, 4.5f, 0.8f}));
  m->Append(*box, TRS({3.6f, 2.25f, 0}, {0, 0, 0}, {0.8f, 4.5f, 0.8f}));
  m->Append(*box, TRS({0, 4.75f, 0}, {0, 0, 0}, {8.f, 0.5f, 0.8f}));
  Finish(*m);
  return m;
}

}  // namespace

MeshPtr MakeBox() {
  auto m = std::make_shared<MeshData>();
  m->name = "box";
  const float h = 0.5f;
  AddQuad(*m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
  AddQuad(*m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
  AddQuad(*m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
  AddQuad(*m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
  AddQuad(*m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
  AddQuad(*m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
  Finish(*m);
  return m;
}

MeshPtr MakeCylinder(int segments) {
  auto m = std::make_shared<MeshData>();
  m->name = "cylinder";
  const float r = 0.5f, h = 1.f;
  // Fewer than three segments enclose no volume, and zero or less gives an empty mesh because the
  // loop never runs.
  const float step = 2.f * 3.14159265f / static_cast<float>(segments);
  for (int i = 0; i < segments; ++i) {
    float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
    Vec3 p0(std::cos(a0) * r, 0, std::sin(a0) * r), p1(std::cos(a1) * r, 0, std::sin(a1) * r);
    // Each segment adds four side vertices and six cap vertices, 240 for the default 24 segments.
    // The caps need their own copies of the rim because their normals point along Y, not outwards.
    uint32_t base = static_cast<uint32_t>(m->positions.size());
    // Side, with smooth normals.
    for (auto [p, y] : {std::pair{p0, -h}, {p0, h}, {p1, h}, {p1, -h}}) {
      m->positions.push_back(p + Vec3(0, y, 0));
      m->normals.push_back(glm::normalize(p));
    }
    m->indices.insert(m->indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    // Caps.
    for (float y : {h, -h}) {
      uint32_t c = static_cast<uint32_t>(m->positions.size());
      Vec3 n(0, y > 0 ? 1.f : -1.f, 0);
      for (Vec3 p : {Vec3(0, y, 0), p0 + Vec3(0, y, 0), p1 + Vec3(0, y, 0)}) {
        m->positions.push_back(p);
        m->normals.push_back(n);
      }
      if (y > 0)
        m->indices.insert(m->indices.end(), {c, c + 2, c + 1});
      else
        m->indices.insert(m->indices.end(), {c, c + 1, c + 2});
    }
  }
  Finish(*m);
  return m;
}

MeshPtr MakeSphere(int rings, int segments) {
  auto m = std::make_shared<MeshData>();
  m->name = "sphere";
  const float pi = 3.14159265f;
  // Both loops include their last value. The extra column repeats the first one's positions with u
  // = 1 instead of 0, so a texture wraps without running backwards across the seam. The defaults
  // give 13 x 25 = 325 vertices. Both counts must be positive, as u and v divide by them.
  for (int r = 0; r <= rings; ++r) {
    float v = static_cast<float>(r) / static_cast<float>(rings);
    float phi = v * pi;
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / static_cast<float>(segments);
      float theta = u * 2.f * pi;
      Vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
      m->positions.push_back(n * 0.5f);
      m->normals.push_back(n);
      m->uvs.push_back({u, 1.f - v});
    }
  }
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      // b is the vertex straight below a on the next ring. At the poles a whole ring falls on one
      // point, so one of the two triangles there has no area.
      uint32_t a = r * row + s, b = a + row;
      m->indices.insert(m->indices.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
  Finish(*m);
  return m;
}

MeshPtr MakePlane() {
  auto m = std::make_shared<MeshData>();
  m->name = "plane";
  AddQuad(*m, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
  Finish(*m);
  return m;
}

MeshPtr MakeHeightfield(const std::vector<float>& heights, int columns, int rows, Vec2 size) {
  // HeightGrid holds references: heights stays the caller's, and the braces keep the empty colour
  // list alive as long as grid. The whole grid becomes one tile at step 1 with no skirt.
  HeightGrid grid{heights, {}, columns, rows, size};
  return MakeHeightfieldTile(grid, {0, 0, columns - 1, rows - 1, 1, 0.f});
}

MeshPtr MakeHeightfieldTile(const HeightGrid& g, const HeightfieldTile& tile) {
  auto m = std::make_shared<MeshData>();
  m->name = "terrain";
  const int columns = g.columns, rows = g.rows;
  // Unusable input gives an empty mesh, not null, so callers can use the result without a check.
  if (columns < 2 || rows < 2 || g.heights.size() < static_cast<size_t>(columns) * rows || tile.step < 1) return m;
  auto h = [&](int x, int z) {
    x = std::clamp(x, 0, columns - 1);
    z = std::clamp(z, 0, rows - 1);
    return g.heights[static_cast<size_t>(z) * columns + x];
  };
  // Colours count only if there is one for each height; a shorter list is ignored as a whole.
  const bool coloured = g.colors.size() >= g.heights.size();
  const float dx = g.size.x / static_cast<float>(columns - 1), dz = g.size.y / static_cast<float>(rows - 1);
  // The samples kept: every step-th of the tile's, and always its last row and column, so that
  // neighbouring tiles meet on the same edge whatever their steps.
  auto kept = [&](int first, int cells, int limit) {
    // With first 0, 8 cells and step 3 this keeps 0, 3, 6 and 8. A tile reaching past the grid is
    // cut at the last sample.
    std::vector<int> v;
    int last = std::min(first + cells, limit - 1);
    for (int i = first; i < last; i += tile.step) v.push_back(i);
    v.push_back(last);
    return v;
  };
  const std::vector<int> xs = kept(tile.x, tile.cellsX, columns), zs = kept(tile.z, tile.cellsZ, rows);
  const int nx = static_cast<int>(xs.size()), nz = static_cast<int>(zs.size());
  // A tile with no cells, or one starting at or past the grid's last sample, keeps a single row or
  // column and has nothing to draw.
  if (nx < 2 || nz < 2) return m;
  auto vertex = [&](int x, int z, float drop) {
    m->positions.push_back({dx * static_cast<float>(x), h(x, z) - drop, dz * static_cast<float>(z)});
    // Normals from the neighbours the step keeps, so a coarse tile shades like its shape.
    int s = tile.step;
    // The slope across two steps, scaled by 2 * dx * s to avoid dividing. With dx = dz = 1, step 1
    // and ground rising 1 per unit along X, this is (-2, 2, 0), leaning back from the climb.
    // Heights come from the whole grid, not just the tile, so tiles of equal step shade alike
    // along a shared edge.
    Vec3 n(h(x - s, z) - h(x + s, z), 2.f * dx * static_cast<float>(s), (h(x, z - s) - h(x, z + s)) * dx / dz);
    m->normals.push_back(glm::normalize(n));
    m->uvs.push_back({static_cast<float>(x) / static_cast<float>(columns - 1), static_cast<float>(z) / static_cast<float>(rows - 1)});
    m->colors.push_back(coloured ? g.colors[static_cast<size_t>(z) * columns + x] : Vec4(1.f));
  };
  for (int z : zs)
    for (int x : xs) vertex(x, z, 0.f);
  for (int j = 0; j + 1 < nz; ++j)
    for (int i = 0; i + 1 < nx; ++i) {
      // b is the next sample along X, c the next along Z and d the one across; both triangles are
      // clockwise seen from above.
      uint32_t a = static_cast<uint32_t>(j * nx + i), b = a + 1, c = a + static_cast<uint32_t>(nx), d = c + 1;
      m->indices.insert(m->indices.end(), {a, c, d, a, d, b});
    }
  if (tile.skirt > 0.f) {
    // A curtain hanging from each edge: where a coarse tile meets a finer one, the gap between
    // their edges shows the curtain (the ground's colour) instead of the sky.
    auto curtain = [&](const std::vector<std::pair<int, int>>& edge) {
      // Both rows go through vertex, so the lower one takes the normal, uv and colour of the
      // ground above it and differs only in height. Finish counts it in the bounds.
      uint32_t top = static_cast<uint32_t>(m->positions.size());
      for (auto [x, z] : edge) vertex(x, z, 0.f);
      uint32_t bottom = static_cast<uint32_t>(m->positions.size());
      for (auto [x, z] : edge) vertex(x, z, tile.skirt);
      for (uint32_t k = 0; k + 1 < edge.size(); ++k)
        m->indices.insert(m->indices.end(), {top + k, bottom + k, bottom + k + 1, top + k, bottom + k + 1, top + k + 1});
    };
    std::vector<std::pair<int, int>> south, north, west, east;
    for (int x : xs) south.push_back({x, zs.front()}), north.push_back({x, zs.back()});
    for (int z : zs) west.push_back({xs.front(), z}), east.push_back({xs.back(), z});
    for (auto* e : {&south, &north, &west, &east}) curtain(*e);
  }
  Finish(*m);
  return m;
}

MeshPtr MakeStrip(const std::vector<Vec3>& line, float from, float to, bool mirrored, float dash, float gap,
                  const std::vector<float>& banks) {
  auto m = std::make_shared<MeshData>();
  m->name = "strip";
  const size_t n = line.size();
  if (n < 2) {
    Finish(*m);
    return m;
  }
  // Right of each point: the mean of its segments' sideways directions, lengthened at a bend so
  // that the band keeps its width (a mitre, held back at very sharp corners).
  auto sideways = [&](size_t i) {
    // The climb is dropped so that the direction is level: a segment towards +Z gives (1, 0, 0).
    // Points with no level distance between them fall back to +X instead of dividing by zero.
    Vec3 d = line[i + 1] - line[i];
    d.y = 0.f;
    float len = glm::length(d);
    return len > 1e-6f ? Vec3(d.z, 0.f, -d.x) / len : Vec3(1.f, 0.f, 0.f);
  };
  std::vector<Vec3> right(n);
  std::vector<float> along(n, 0.f);
  for (size_t i = 0; i < n; ++i) {
    // An end point has only one segment and uses it for both: with n = 3, point 2 takes segment 1
    // twice.
    Vec3 a = sideways(i == 0 ? 0 : i - 1), b = sideways(i + 1 < n ? i : n - 2);
    Vec3 mean = a + b;
    // A line that doubles back on itself gives two opposite directions that cancel out, so the
    // incoming one is used.
    float len = glm::length(mean);
    mean = len > 1e-6f ? mean / len : a;
    // The dot product is the cosine of half the bend. A right-angle turn gives 0.707 and a length
    // of 1.41; the floor of 0.5 caps the length at 2, reached at a turn of 120 degrees.
    right[i] = mean / std::max(glm::dot(mean, a), 0.5f);
    // A banked point rises (or falls) to its right by its bank per unit across.
    if (i < banks.size()) right[i].y = banks[i] * glm::length(right[i]);
    // Distance along the line includes the climb, so dashes keep their length on slopes.
    if (i > 0) along[i] = along[i - 1] + glm::length(line[i] - line[i - 1]);
  }
  const Vec3 up(0.f, 1.f, 0.f);
  auto piece = [&](size_t i, float t0, float t1) {
    Vec3 p0 = glm::mix(line[i], line[i + 1], t0), p1 = glm::mix(line[i], line[i + 1], t1);
    Vec3 r0 = glm::mix(right[i], right[i + 1], t0), r1 = glm::mix(right[i], right[i + 1], t1);
    // from must be less than to, or the face turns downwards. The mirrored band runs from -to to
    // -from to keep that order: 3 to 3.2 becomes -3.2 to -3. The normal is straight up even on a
    // slope or a bank.
    AddQuad(*m, p0 + r0 * from, p1 + r1 * from, p1 + r1 * to, p0 + r0 * to, up);
    if (mirrored) AddQuad(*m, p0 - r0 * to, p1 - r1 * to, p1 - r1 * from, p0 - r0 * from, up);
  };
  const float period = dash + gap;
  for (size_t i = 0; i + 1 < n; ++i) {
    float s0 = along[i], s1 = along[i + 1], length = s1 - s0;
    // Repeated points have no length to divide by below.
    if (length < 1e-6f) continue;
    // Without both a dash and a gap the band is solid. This also keeps a zero period out of the
    // loop below, which would never advance.
    if (gap <= 0.f || dash <= 0.f) {
      piece(i, 0.f, 1.f);
      continue;
    }
    // Dashes are placed by distance from the start of the line, so they carry on across its
    // points. With dash 3, gap 5 and a segment from 10 to 20, the first start is 8 and is cut to
    // 10 to 11, the next covers 16 to 19, and 24 is past the end.
    for (float start = std::floor(s0 / period) * period; start < s1; start += period) {
      float a = std::max(start, s0), b = std::min(start + dash, s1);
      if (b > a) piece(i, (a - s0) / length, (b - s0) / length);
    }
  }
  Finish(*m);
  return m;
}

// Each face corner becomes a vertex of its own, with no sharing between faces. Lines with other
// tags are skipped, and text without faces gives an empty mesh rather than null. Indices are
// checked against what has been read so far, so a face must follow the vertices it names.
MeshPtr ParseObj(const std::string& text, const std::string& path, std::string* error) {
  std::istringstream in(text);
  std::vector<Vec3> v, vn;
  std::vector<Vec2> vt;
  auto m = std::make_shared<MeshData>();
  m->name = path;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    std::istringstream ls(line);
    std::string tag;
    ls >> tag;
    if (tag == "v") {
      Vec3 p;
      ls >> p.x >> p.y >> p.z;
      v.push_back(p);
    } else if (tag == "vn") {
      Vec3 n;
      ls >> n.x >> n.y >> n.z;
      vn.push_back(n);
    } else if (tag == "vt") {
      Vec2 t;
      ls >> t.x >> t.y;
      vt.push_back(t);
    } else if (tag == "f") {
      std::vector<uint32_t> face;
      std::string corner;
      while (ls >> corner) {
        // The count covers the whole text and is tested before each corner is added, so exactly
        // kMaxObjCorners still pass.
        if (m->positions.size() >= kMaxObjCorners) {
          if (error) *error = path + ":" + std::to_string(lineNo) + ": more than " + std::to_string(kMaxObjCorners) + " face corners";
          return nullptr;
        }
        int vi = 0, ti = 0, ni = 0;
        if (std::sscanf(corner.c_str(), "%d/%d/%d", &vi, &ti, &ni) < 1 &&
            std::sscanf(corner.c_str(), "%d//%d", &vi, &ni) < 1) {
          if (error) *error = path + ":" + std::to_string(lineNo) + ": bad face";
          return nullptr;
        }
        // Each pattern stops where the slashes differ from its own and leaves the rest untouched.
        // "5//2" gets vi and ni here and only vi below; "5/7/2" gets all three below. Parts not
        // given stay 0.
        std::sscanf(corner.c_str(), "%d//%d", &vi, &ni);
        std::sscanf(corner.c_str(), "%d/%d/%d", &vi, &ti, &ni);
        // OBJ counts from 1, and negative numbers count back from the latest entry: with 8
        // vertices, 1 becomes 0 and -1 becomes 7. A 0 becomes -1, which is refused for a position
        // and means absent for a uv or normal.
        auto fix = [](int i, size_t n) { return i < 0 ? static_cast<int>(n) + i : i - 1; };
        vi = fix(vi, v.size());
        if (vi < 0 || static_cast<size_t>(vi) >= v.size()) {
          if (error) *error = path + ":" + std::to_string(lineNo) + ": vertex index out of range";
          return nullptr;
        }
        m->positions.push_back(v[static_cast<size_t>(vi)]);
        ti = fix(ti, vt.size());
        ni = fix(ni, vn.size());
        // Unlike a bad vertex index, a missing or out-of-range uv or normal does not fail the
        // file; it becomes zero.
        m->uvs.push_back(ti >= 0 && static_cast<size_t>(ti) < vt.size() ? vt[static_cast<size_t>(ti)] : Vec2(0.f));
        m->normals.push_back(ni >= 0 && static_cast<size_t>(ni) < vn.size() ? vn[static_cast<size_t>(ni)] : Vec3(0.f));
        face.push_back(static_cast<uint32_t>(m->positions.size() - 1));
      }
      // Polygons are cut into a fan around their first corner, which suits convex ones: four
      // corners give the triangles 0, 2, 1 and 0, 3, 2. Fewer than three corners give none.
      for (size_t i = 2; i < face.size(); ++i) {
        // OBJ faces wind counter-clockwise in a right-handed frame; our frame is left-handed.
        m->indices.insert(m->indices.end(), {face[0], face[i], face[i - 1]});
        if (m->normals[face[0]] == Vec3(0.f)) {
          Vec3 n = glm::cross(m->positions[face[i - 1]] - m->positions[face[0]],
                              m->positions[face[i]] - m->positions[face[0]]);
          float len = glm::length(n);
          for (uint32_t k : {face[0], face[i - 1], face[i]})
            if (m->normals[k] == Vec3(0.f) && len > 0) m->normals[k] = n / len;
        }
      }
    }
  }
  Finish(*m);
  return m;
}

namespace {
// Every mesh made or read by name, kept for the next renderer that names it.
std::mutex meshCacheMutex;
std::map<std::string, MeshPtr> meshCache;
}  // namespace

// A use count of 1 means the cache is the only holder. The lock keeps GetMesh from handing out an
// entry between that test and its removal.
size_t TrimMeshCache() {
  std::lock_guard lock(meshCacheMutex);
  return std::erase_if(meshCache, [](const auto& entry) { return entry.second.use_count() == 1; });
}

MeshPtr GetMesh(const std::string& kind, const AssetFiles& assets, std::string* error) {
  // Held while a mesh is built or read, so two callers asking for the same name do not both make
  // it; the second waits and finds it cached.
  std::lock_guard lock(meshCacheMutex);
  auto& cache = meshCache;
  // A slash or dot marks a file, so a misspelt built-in name such as "boxx" is reported as unknown
  // instead of being looked for on disk.
  bool isFile = kind.find('/') != std::string::npos || kind.find('.') != std::string::npos;
  std::string key = isFile ? assets.Describe(kind) : kind;
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  MeshPtr m;
  if (kind == "box") m = MakeBox();
  else if (kind == "cylinder") m = MakeCylinder();
  else if (kind == "sphere") m = MakeSphere();
  else if (kind == "plane") m = MakePlane();
  else if (kind == "quad") {
    auto q = std::make_shared<MeshData>();
    q->name = "quad";
    AddQuad(*q, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
    Finish(*q);
    m = q;
  } else if (kind == "truck") m = MakeTruck();
  else if (kind == "arrow") m = MakeArrow();
  else if (kind == "arch") m = MakeArch();
  else if (isFile) {
    std::string text, why;
    if (assets.Read(kind, text, why)) m = ParseObj(text, key, error);
    else if (error) *error = "cannot read mesh: " + why;
  }
  else if (error) *error = "unknown mesh '" + kind + "'";
  // Failures are not stored, so a later call with the same name tries again.
  if (m) cache[key] = m;
  return m;
}

}  // namespace hw
