"""The ground a level lies on: its landscape, the road's rise and fall over it, and the heights the
game's LevelGround component works out from the same description.

A level's ground is a heightfield over the route and a margin round it. Its natural shape is a sum
of a few terms drawn from the level's seed: long swells that give the road its crests and dips;
on the green terrain round hills off the road, on the sand dune ridges and flat-topped mesas. The
road's middle line gets a height at every few metres (the natural ground smoothed, its grade held
under MAX_GRADE, its bends banked or off-camber), and the ground near the road is cut down or
built up to it. Where the ground drops far below the road, the road crosses on a bridge and the
ground under it is left alone. Ponds sit in basins of their own.

`height(x, z)` here and `LevelGround::HeightAt` in the game compute the same thing from the same
numbers: everything the level tool stands on the ground (gates, traffic, hazards, scenery) takes its
height from here, and the game builds the terrain and its collider from the description.
"""
import math
import random

CELL = 4.0           # metres between the heightfield's samples
MARGIN = 160.0       # metres of ground round the route's bounds
EDGE = 60.0          # metres at the border over which the relief fades to the flat plain (height 0)
FLOOR = 0.3          # metres: the lowest ground, above the plain that reaches to the horizon
MAX_GRADE = 0.09     # rise per metre the road may climb or fall
ROAD_STEP = 5.0      # metres between the road's profile points on a straight
SMOOTH = 35.0        # metres either side over which the road's profile follows the mean ground
FLAT = 13.0          # metres from the road's middle that lie at the road's height (a cell past its shoulder)
BRIDGE_DROP = 4.5    # metres of ground below the road that make it a bridge
ROAD_EDGE = 9.5      # metres from the road's middle past which a pond may shape the ground
SINK = 0.05          # metres the ground lies under the road's drawn surface, so that it never shows through
MAX_RUN = 40.0       # metres: the widest a cut's or an embankment's side reaches past the flat


def smoothstep(t):
    t = min(1.0, max(0.0, t))
    return t * t * (3.0 - 2.0 * t)


class Landscape:
    """The natural ground: the terms, each a tuple of four numbers as the game reads them."""

    def __init__(self, corner, columns, rows, base):
        self.corner, self.columns, self.rows, self.base = corner, columns, rows, base
        self.swells = []   # (kx, kz, phase, amplitude): amplitude * (1 + sin(kx x + kz z + phase))
        self.ridges = []   # (kx, kz, phase, amplitude): amplitude * (1 - |sin(...)|)^2, sharp crests
        self.hills = []    # (x, z, radius, height): a round hill, height * exp(-(d / radius)^2)
        self.mesas = []    # (x, z, radius, height): a flat top of that radius with steep sides
        self.valleys = []  # (x, z, radius, depth): a round hollow the road bridges
        self.ponds = []    # (x, z, water level, radius)

    def width(self):
        return (self.columns - 1) * CELL

    def length(self):
        return (self.rows - 1) * CELL

    def natural(self, x, z, valleys=True):
        h = self.base
        for kx, kz, ph, a in self.swells:
            h += a * (1.0 + math.sin(kx * x + kz * z + ph))
        for kx, kz, ph, a in self.ridges:
            h += a * (1.0 - abs(math.sin(kx * x + kz * z + ph))) ** 2
        for cx, cz, r, a in self.hills:
            d2 = ((x - cx) ** 2 + (z - cz) ** 2) / (r * r)
            h += a * math.exp(-d2)
        for cx, cz, r, a in self.mesas:
            d = math.hypot(x - cx, z - cz)
            h += a * smoothstep((r * 1.25 - d) / (r * 0.25))
        if valleys:
            for cx, cz, r, a in self.valleys:
                d2 = ((x - cx) ** 2 + (z - cz) ** 2) / (r * r)
                h -= a * math.exp(-d2)
        # The relief fades out toward the border, down to the plain.
        bx = min(x - self.corner[0], self.corner[0] + self.width() - x)
        bz = min(z - self.corner[1], self.corner[1] + self.length() - z)
        h *= smoothstep(min(bx, bz) / EDGE)
        return max(h, FLOOR) if min(bx, bz) > 0 else 0.0


def landscape_for(index, sand, line, seed):
    """The natural ground of level `index` round its road's middle line `line` [(x, z)]."""
    rng = random.Random(seed)
    xs, zs = [p[0] for p in line], [p[1] for p in line]
    # A square round the route's bounds and their margin (the collider is square).
    side = int(math.ceil((max(max(xs) - min(xs), max(zs) - min(zs)) + 2 * MARGIN) / CELL))
    x0 = round((min(xs) + max(xs)) / 2 - side * CELL / 2, 3)
    z0 = round((min(zs) + max(zs)) / 2 - side * CELL / 2, 3)
    land = Landscape((x0, z0), side + 1, side + 1, 6.0)
    for _ in range(3):
        wavelength = rng.uniform(170, 320)
        ang = rng.uniform(0, math.pi)
        k = 2 * math.pi / wavelength
        land.swells.append((k * math.cos(ang), k * math.sin(ang), rng.uniform(0, 2 * math.pi), rng.uniform(1.6, 3.0)))
    if sand:
        ang = rng.uniform(0, math.pi)
        for _ in range(2):
            k = 2 * math.pi / rng.uniform(55, 90)
            a = ang + rng.uniform(-0.3, 0.3)
            land.ridges.append((k * math.cos(a), k * math.sin(a), rng.uniform(0, 2 * math.pi), rng.uniform(2.0, 3.5)))
    # The big relief, well off the road: hills on the green terrain, mesas on the sand. The first one
    # is the tallest, so that every level has its 30 m and more between low and high ground.
    count, tries = (5 if sand else 8), 0
    heights = [rng.uniform(30, 38)] + [rng.uniform(10, 30) for _ in range(count - 1)]
    while heights and tries < 400:
        tries += 1
        r = rng.uniform(30, 55) if sand else rng.uniform(40, 80)
        cx = rng.uniform(x0 + EDGE + r, x0 + land.width() - EDGE - r)
        cz = rng.uniform(z0 + EDGE + r, z0 + land.length() - EDGE - r)
        clear = (r * 1.25 + 30) if sand else (r * 1.2 + 25)
        if line_distance(cx, cz, line) < clear:
            continue
        (land.mesas if sand else land.hills).append((cx, cz, r, heights.pop(0)))
    return land


def line_distance(px, pz, line):
    """How far (px, pz) lies from the polyline `line` [(x, z)]."""
    best = float("inf")
    for (ax, az), (bx, bz) in zip(line, line[1:]):
        dx, dz = bx - ax, bz - az
        t = max(0.0, min(1.0, ((px - ax) * dx + (pz - az) * dz) / max(dx * dx + dz * dz, 1e-9)))
        best = min(best, math.hypot(px - ax - t * dx, pz - az - t * dz))
    return best


# --- the road over the ground -------------------------------------------------------------------

def resample(line):
    """The road's middle with a point at least every ROAD_STEP metres (arcs keep their points)."""
    out = [line[0]]
    for a, b in zip(line, line[1:]):
        d = math.hypot(b[0] - a[0], b[1] - a[1])
        n = max(1, int(math.ceil(d / ROAD_STEP)))
        for k in range(1, n + 1):
            out.append((a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n))
    return out


class Road:
    """The road's middle as profile points: (x, z), the distance along it, its height and bank (the
    rise per metre to the right of the direction of travel)."""

    def __init__(self, points, along, heights, banks, bridges):
        self.points, self.along, self.heights, self.banks, self.bridges = points, along, heights, banks, bridges

    INDEX_CELL = 32.0
    REACH = FLAT + MAX_RUN + 1.0  # past this the road shapes nothing: the nearest stretch is not looked for

    def nearest(self, px, pz):
        """(distance, along, height, bank, signed offset to the right) of the nearest point of the
        line; a distance of infinity when no stretch lies within REACH (as the game's
        heightfield looks only that far)."""
        if not hasattr(self, "_cells"):
            self._index()
        best = (float("inf"), 0.0, 0.0, 0.0, 0.0)
        for i in self._cells.get((int(math.floor(px / self.INDEX_CELL)), int(math.floor(pz / self.INDEX_CELL))), ()):
            (ax, az), (bx, bz) = self.points[i], self.points[i + 1]
            dx, dz = bx - ax, bz - az
            ll = dx * dx + dz * dz
            t = max(0.0, min(1.0, ((px - ax) * dx + (pz - az) * dz) / ll))
            qx, qz = ax + t * dx, az + t * dz
            d = math.hypot(px - qx, pz - qz)
            if d < best[0]:
                right = ((px - qx) * dz - (pz - qz) * dx) / math.sqrt(ll)
                best = (d, self.along[i] + t * (self.along[i + 1] - self.along[i]),
                        self.heights[i] + t * (self.heights[i + 1] - self.heights[i]),
                        self.banks[i] + t * (self.banks[i + 1] - self.banks[i]), right)
        return best

    def _index(self):
        """Each stretch of the line listed in the cells its reach touches, in the line's order."""
        self._cells = {}
        c = self.INDEX_CELL
        for i in range(len(self.points) - 1):
            (ax, az), (bx, bz) = self.points[i], self.points[i + 1]
            if (bx - ax) ** 2 + (bz - az) ** 2 < 1e-9:
                continue
            for cx in range(int(math.floor((min(ax, bx) - self.REACH) / c)), int(math.floor((max(ax, bx) + self.REACH) / c)) + 1):
                for cz in range(int(math.floor((min(az, bz) - self.REACH) / c)), int(math.floor((max(az, bz) + self.REACH) / c)) + 1):
                    self._cells.setdefault((cx, cz), []).append(i)

    def on_bridge(self, s):
        return any(a <= s <= b for a, b in self.bridges)


BANK = 0.06          # rise per metre across a banked bend at its sharpest
OFF_CAMBER = 0.05    # fall per metre toward the outside of an off-camber bend
OFF_CAMBER_EVERY = 3 # every third bend of a level falls away to its outside
TIGHT = 10.0         # metres of radius below which a bend is not banked


ROUNDING = 15.0      # metres either side over which the road's profile is rounded


def mean_within(values, along, i, reach):
    """The mean of `values` over the `reach` metres either side of point i, each point weighted by
    the length of road it stands for (the points lie closer together in the bends)."""
    lo, hi = i, i
    while lo > 0 and along[lo - 1] >= along[i] - reach:
        lo -= 1
    while hi + 1 < len(along) and along[hi + 1] <= along[i] + reach:
        hi += 1
    total = weight = 0.0
    for k in range(lo, hi + 1):
        w = (along[min(k + 1, hi)] - along[max(k - 1, lo)]) / 2 or 1.0
        total, weight = total + values[k] * w, weight + w
    return total / weight


def limit_grade(heights, along, limits):
    """Held under each point's grade limit, taken between it and the point before."""
    for i in range(len(heights) - 2, -1, -1):
        step = (along[i + 1] - along[i]) * limits[i + 1]
        heights[i] = min(max(heights[i], heights[i + 1] - step), heights[i + 1] + step)
    for i in range(1, len(heights)):
        step = (along[i] - along[i - 1]) * limits[i]
        heights[i] = min(max(heights[i], heights[i - 1] - step), heights[i - 1] + step)


def grade_limits(pts, along):
    """MAX_GRADE, but nearly level over the first 40 m, where the truck starts, and through a
    hairpin tighter than the road is wide, whose inside edges would otherwise meet at two heights."""
    curve = curvature(pts, along)
    limits = []
    for s in along:
        tight = max((abs(c) for c, t in zip(curve, along) if abs(t - s) < 12), default=0.0)
        radius = 1 / tight if tight > 1e-6 else 1e6
        limit = MAX_GRADE * smoothstep((radius - TIGHT) / TIGHT)
        limits.append(max(0.005, limit) if s > 40 else 0.005)
    return limits


def curvature(pts, along):
    """The turn per metre at every point, positive to the right."""
    n = len(pts)
    heading = [math.atan2(pts[min(i + 1, n - 1)][0] - pts[max(i - 1, 0)][0],
                          pts[min(i + 1, n - 1)][1] - pts[max(i - 1, 0)][1]) for i in range(n)]
    curve = [0.0] * n
    for i in range(1, n - 1):
        turn = math.atan2(math.sin(heading[i + 1] - heading[i - 1]), math.cos(heading[i + 1] - heading[i - 1]))
        curve[i] = turn / max(along[i + 1] - along[i - 1], 1e-6)
    return curve


def road_over(land, line):
    """The road's profile over the natural ground (hollows left out: the road bridges them)."""
    pts = resample(line)
    along = [0.0]
    for a, b in zip(pts, pts[1:]):
        along.append(along[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    ground = [land.natural(x, z, valleys=False) for x, z in pts]
    heights = [mean_within(ground, along, i, SMOOTH) for i in range(len(ground))]
    # The start: level for the first stretch, where the truck stands.
    for i, s in enumerate(along):
        if s <= 40:
            heights[i] = heights[0]
    limits = grade_limits(pts, along)
    limit_grade(heights, along, limits)
    # Rounded over the kinks the grade limit leaves, so that crests and dips are curves that the
    # ground's cells follow closely; a mean of grades under the limit stays under it.
    heights = [mean_within(heights, along, i, ROUNDING) for i in range(len(heights))]
    limit_grade(heights, along, limits)
    banks = camber(pts, along)
    # Bridges: where the ground falls far below the road, plus a few metres at either end.
    bridges, start = [], None
    for i, (x, z) in enumerate(pts):
        low = land.natural(x, z) < heights[i] - BRIDGE_DROP
        if low and start is None:
            start = along[i]
        if not low and start is not None:
            if along[i] - start >= 12:
                bridges.append((start - 6, along[i] + 6))
            start = None
    return Road(pts, along, [round(h, 3) for h in heights], [round(b, 4) for b in banks], bridges)


def camber(pts, along):
    """The bank at every profile point: bends lean in toward their inside, steeper the tighter they
    turn, and every OFF_CAMBER_EVERY-th bend leans out instead; straights lie level."""
    n = len(pts)
    curve = curvature(pts, along)
    raw, bend, inside = [0.0] * n, -1, False
    for i in range(n):
        if abs(curve[i]) > 0.01:
            if not inside:
                bend += 1
                inside = True
            lean = -min(BANK, abs(curve[i]) * 1.5)  # inside lower
            if bend % OFF_CAMBER_EVERY == OFF_CAMBER_EVERY - 1:
                lean = OFF_CAMBER * min(1.0, abs(curve[i]) * 25)
            # A hairpin tighter than the road is wide stays level: its inside edge folds over.
            lean *= smoothstep((1 / abs(curve[i]) - TIGHT) / TIGHT)
            raw[i] = lean if curve[i] > 0 else -lean
        else:
            inside = False
    # Eased in and out over the bend's approach and exit.
    out = []
    for i in range(n):
        total, weight = 0.0, 0.0
        for j in range(n):
            d = abs(along[j] - along[i])
            if d < 15:
                w = 1 - d / 15
                total, weight = total + raw[j] * w, weight + w
        out.append(total / weight)
    return out


class Plan:
    """A level's ground as the level tool stands things on it."""

    def __init__(self, land, road):
        self.land, self.road = land, road

    def height(self, x, z):
        return height(self.land, self.road, x, z)

    def road_height(self, x, z):
        """The road's surface height across from (x, z)."""
        d, s, rh, bank, right = self.road.nearest(x, z)
        return rh + bank * max(-FLAT, min(FLAT, right))

    def pond(self, x, z, radius=8.0):
        """Digs a pond's basin at (x, z), its water a little under the road beside it and under the
        ground there; returns the water's level. The same pond twice is dug once."""
        for px, pz, water, r in self.land.ponds:
            if abs(px - x) < 1e-6 and abs(pz - z) < 1e-6:
                return water
        water = round(min(self.height(x, z), self.road_height(x, z)) - 0.3, 3)
        self.land.ponds.append((x, z, water, radius))
        return water


def height(land, road, x, z):
    """The ground at (x, z): natural, cut or built up to the road near it, shaped by the ponds."""
    h = land.natural(x, z)
    near = road.nearest(x, z)
    d, s, rh, bank, right = near
    if not road.on_bridge(s):
        surface = rh + bank * max(-FLAT, min(FLAT, right))
        if d <= FLAT:
            h = surface - SINK
        else:
            run = min(MAX_RUN, max(6.0, 1.5 * abs(h - surface)))
            h = surface + (h - surface) * smoothstep((d - FLAT) / run)
    if d > ROAD_EDGE:
        for px, pz, water, r in land.ponds:
            h = pond_shape(h, math.hypot(x - px, z - pz), water, r)
    return h


def pond_shape(h, d, water, r):
    """Ground round a pond of radius r: a floor under the water, a rim just above it, blended out."""
    floor, rim = water - 1.2, water + 0.2
    if d <= r * 0.6:
        return floor
    if d <= r:
        return floor + (rim - floor) * smoothstep((d - r * 0.6) / (r * 0.4))
    return rim + (h - rim) * smoothstep((d - r) / 8.0)


def describe(land, road, colour):
    """The LevelGround component and the renderer's material for it, as the scene holds them."""
    r4 = lambda t: [round(v, 5) for v in t]
    return {
        "position": [round(land.corner[0], 3), 0, round(land.corner[1], 3)],
        "components": [
            {"type": "MeshRenderer", "mesh": "", "color": colour},
            {"type": "LevelGround", "columns": land.columns, "rows": land.rows, "cellSize": CELL,
             "base": land.base, "edge": EDGE, "floor": FLOOR,
             "swells": [r4(t) for t in land.swells], "ridges": [r4(t) for t in land.ridges],
             "hills": [r4(t) for t in land.hills], "mesas": [r4(t) for t in land.mesas],
             "valleys": [r4(t) for t in land.valleys], "ponds": [r4(t) for t in land.ponds],
             "road": [[round(x, 3), h, round(z, 3)] for (x, z), h in zip(road.points, road.heights)],
             "banks": road.banks, "bridges": [[round(a, 2), round(b, 2)] for a, b in road.bridges],
             "flat": FLAT, "roadEdge": ROAD_EDGE, "maxRun": MAX_RUN, "sink": SINK},
        ],
    }
