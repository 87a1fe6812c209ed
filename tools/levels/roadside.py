"""What stands along a level's road besides its hazards: guard rails where the road runs high
over the ground beside it, and the number on every checkpoint gate's banner. Both are emitted as
SceneryBatch objects: many copies of one shape, merged by the game into a few meshes.
"""
import math

import ground

RAIL_DROP = 3.0       # metres the ground beside the road lies below it that call for a guard rail
RAIL_OUT = 9.0        # metres from the road's middle to a rail: just past the shoulder
RAIL_SIZE = (0.25, 0.8)
RAIL_LIFT = 0.55      # metres of the rail's middle above the road
RAIL_CLEAR_OF_WATER = 26.0  # metres: no rail between the road and a pond (it is a hazard to meet)
STEEL = [0.74, 0.76, 0.8, 1]
POST = [0.45, 0.46, 0.5, 1]

BANNER = [0.08, 0.16, 0.3, 1]
DIGIT = [1.0, 0.86, 0.2, 1]
BANNER_HEIGHT = 4.55  # metres above the road: just under the gate's beam
DIGIT_HEIGHT, DIGIT_WIDTH, STROKE = 1.0, 0.6, 0.14


def batch(name, mesh, colour, copies, solid=False, cull=0.0, **extra):
    """A SceneryBatch of `copies` [(position, (yaw, pitch), size)], written short: no turns when
    none is turned, one size when all share it, and a size with a factor per copy when they are
    all the first one scaled."""
    c = {"type": "SceneryBatch", "mesh": mesh, "color": colour,
         "places": [[round(v, 2) for v in p] for p, _, _ in copies]}
    if any(t[0] or t[1] for _, t, _ in copies):
        c["turns"] = [[round(t[0], 1), round(t[1], 1)] for _, t, _ in copies]
    base = copies[0][2]
    factors = [s[0] / base[0] for _, _, s in copies]
    if all(abs(s[k] - base[k] * f) < 1e-3 for (_, _, s), f in zip(copies, factors) for k in range(3)):
        c["sizes"] = [[round(v, 3) for v in base]]
        if any(abs(f - 1) > 1e-3 for f in factors):
            c["scales"] = [round(f, 2) for f in factors]
    else:
        c["sizes"] = [[round(v, 3) for v in s] for _, _, s in copies]
    if solid:
        c["solid"] = True
    if cull:
        c["cullDistance"] = cull
    c.update(extra)
    return {"name": name, "layer": 2, "components": [c]}  # out of the traffic's side rays


def guard_rails(at):
    """Rails on either side where the ground falls away from the road, piece by piece along it
    (bridges have their own)."""
    road, land = at.road, at.land
    rails, posts = [], []
    for i in range(len(road.points) - 1):
        (ax, az), (bx, bz) = road.points[i], road.points[i + 1]
        if road.on_bridge(road.along[i]) or road.on_bridge(road.along[i + 1]):
            continue
        length = math.hypot(bx - ax, bz - az)
        if length < 0.5:
            continue
        dx, dz = (bx - ax) / length, (bz - az) / length
        yaw = math.degrees(math.atan2(dx, dz))
        mx, mz = (ax + bx) / 2, (az + bz) / 2
        for side in (-1, 1):
            out = lambda d: (mx + dz * side * d, mz - dx * side * d)
            fx, fz = out(RAIL_OUT + 9)
            here = at.road_height(mx, mz) + road.banks[i] * side * RAIL_OUT
            if here - land.natural(fx, fz) < RAIL_DROP:
                continue
            rx, rz = out(RAIL_OUT)
            if any(math.hypot(rx - px, rz - pz) < RAIL_CLEAR_OF_WATER for px, pz, _, _ in land.ponds):
                continue
            h0 = road.heights[i] + road.banks[i] * side * RAIL_OUT
            h1 = road.heights[i + 1] + road.banks[i + 1] * side * RAIL_OUT
            pitch = -math.degrees(math.atan2(h1 - h0, length))
            rails.append(((rx, (h0 + h1) / 2 + RAIL_LIFT, rz), (yaw, pitch), (RAIL_SIZE[0], RAIL_SIZE[1], length + 0.05)))
            posts.append(((rx, (h0 + h1) / 2 + RAIL_LIFT / 2 - 0.1, rz), (yaw, 0), (0.18, RAIL_LIFT + 0.6, 0.18)))
    if not rails:
        return []
    return [batch("GuardRails", "box", STEEL, rails, solid=True, cull=220.0),
            batch("RailPosts", "box", POST, posts, cull=160.0, castShadows=False)]


SEGMENTS = {  # (x, y, horizontal) of each stroke of a seven-stroke digit, in digit heights
    "a": (0, 0.5, True), "g": (0, 0, True), "d": (0, -0.5, True),
    "f": (-0.5, 0.25, False), "b": (0.5, 0.25, False), "e": (-0.5, -0.25, False), "c": (0.5, -0.25, False),
}
DIGITS = ["abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"]


def gate_number(n):
    """A banner under a gate's beam with the gate's number `n` in bold strokes on both faces, each
    reading left to right to the driver who sees it; in the gate's own space (heading +Z), so that
    it goes when the gate goes."""
    text = str(n)
    board = [((0, BANNER_HEIGHT, 0), (0, 0), (0.9 + 0.85 * len(text), 1.5, 0.16))]
    strokes = []
    for face in (-1, 1):  # -1: the face a driver sees coming through the gate
        for k, ch in enumerate(text):
            # Left to right as that face's viewer sees it: mirrored on the far face.
            centre = (k - (len(text) - 1) / 2) * 0.85 * (-face)
            for s in DIGITS[int(ch)]:
                sx, sy, horizontal = SEGMENTS[s]
                size = (DIGIT_WIDTH + STROKE, STROKE, 0.04) if horizontal else (STROKE, DIGIT_HEIGHT / 2 + STROKE, 0.04)
                strokes.append(((centre + sx * DIGIT_WIDTH * (-face), BANNER_HEIGHT + sy * DIGIT_HEIGHT, face * 0.1),
                                (0, 0), size))
    return [batch("Banner", "box", BANNER, board, castShadows=False),
            batch("Number", "box", DIGIT, strokes, castShadows=False, lit=False)]
