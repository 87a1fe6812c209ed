#!/usr/bin/env python3
"""Writes assets/scenes/Scene.json, the level scene that hosts every level.

Each level is a compact description (a list of turns and straights, a bonus); this tool turns it
into the level root: the road, the checkpoint gates along it, the start marker and the tutorial
boxes of the first levels. The rest of the scene (terrains, the five player trucks, the follow
camera, the minimap, the HUD and its dialogs) is the same for every level.

Run it from the repository root after changing a level:  python3 tools/levels/make_level_scene.py
"""
import json
import math
import random
import os
import re

import ground
import roadside
import scenery

# --- the levels ---------------------------------------------------------------------------------
# A level: a list of (turn in degrees, straight length in metres) steps from the start, heading +Z;
# a checkpoint stands at the end of every step. Levels 0-11 lie on the green terrain, 12+ on the sand.
# The bonus is paid on a level's first finish; it rises with the level (docs/economy.md).
LEVELS = [
    {"steps": [(0, 60), (0, 60), (0, 60), (0, 70)], "bonus": 200},
    {"steps": [(0, 60), (20, 60), (20, 60), (-20, 60), (0, 60)], "bonus": 250},
    {"steps": [(0, 70), (30, 60), (30, 60), (0, 70), (-40, 60)], "bonus": 300},
    {"steps": [(0, 60), (-30, 70), (-30, 60), (45, 70), (20, 60), (0, 60)], "bonus": 350},
    {"steps": [(0, 80), (40, 60), (40, 60), (-60, 70), (-20, 60), (10, 80)], "bonus": 400},
    {"steps": [(0, 70), (25, 70), (-50, 70), (50, 70), (-25, 70), (0, 70), (30, 70)], "bonus": 500},
    {"steps": [(0, 80), (60, 60), (30, 60), (-45, 80), (-45, 60), (20, 80), (0, 70)], "bonus": 600},
    {"steps": [(0, 70), (-35, 70), (-35, 70), (70, 60), (35, 70), (-20, 80), (0, 80), (15, 70)], "bonus": 700},
    {"steps": [(0, 90), (45, 60), (-90, 60), (45, 70), (30, 70), (30, 70), (-60, 80), (0, 80)], "bonus": 800},
    {"steps": [(0, 80), (20, 80), (20, 80), (20, 80), (-60, 70), (-30, 70), (50, 80), (0, 90), (-20, 80)], "bonus": 900},
    {"steps": [(0, 90), (-50, 70), (50, 70), (-50, 70), (50, 70), (30, 80), (-30, 80), (0, 90), (20, 90)], "bonus": 1000},
    {"steps": [(0, 90), (60, 70), (60, 70), (-30, 80), (-60, 70), (-30, 80), (40, 90), (0, 90), (-40, 80), (0, 90)], "bonus": 1100},
    {"steps": [(0, 100), (30, 90), (-60, 80), (30, 90), (45, 80), (-45, 90), (0, 100), (20, 90), (-20, 90), (0, 100)], "bonus": 1250},
    {"steps": [(0, 100), (-45, 80), (-45, 80), (90, 70), (45, 80), (-30, 90), (-30, 90), (60, 80), (0, 100), (-20, 90), (20, 100)], "bonus": 1400},
    {"steps": [(0, 110), (50, 80), (-100, 70), (50, 80), (30, 90), (30, 90), (-60, 90), (-30, 90), (60, 90), (0, 100), (-25, 100), (0, 110)], "bonus": 1600},
]

# Each level's gold time in milliseconds: the autopilot's finish with the first truck on its
# starting stats (docs/economy.md says how it is measured). Silver is 1.2 times it, bronze 1.5.
GOLD_MS = [14880, 17420, 20640, 25300, 27840, 49300, 32580, 34520, 47200, 42400, 71340, 53100, 50520, 96740, 68700]

# What else each level holds, besides its road and gates: traffic on every level; water beside the
# road, cargo on the truck's bed, breakable crates and fences and sign posts on the later ones.
WATER_LEVELS = {3, 6, 9, 12, 14}
CARGO_LEVELS = {5, 10, 13}
BREAKABLES_FROM = 1
SIGNS_FROM = 3

FIRST_LEVEL = 0  # its first tutorial box says how to drive, with the device the player uses
TUTORIALS = {
    0: ["Steer with \u25C0 \u25B6 (A / D), drive with \u25B2 (W), brake or reverse with \u25BC (S).",
        "Drive through the gates in order. The arrow on your truck points to the next one.",
        "Coins: the first finish of a level pays its bonus. Spend coins on trucks in the garage."],
    1: ["Pass close beside traffic for a Close Encounter bonus, and burn the tyres at speed for more.",
        "Careful: rolling over, driving into water or losing your cargo ends the run. \u2716"],
}

LEVEL_COUNT = len(LEVELS)
ROAD_WIDTH = 14.0  # metres; the gates span it
LANE = 5.0         # metres from the middle of the road to a traffic lane; the trucks keep to the middle
TERRAIN2_FROM = 12


def obj(name, components=None, children=None, **kw):
    o = {"name": name}
    o.update(kw)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def mesh(kind, colour, **kw):
    c = {"type": "MeshRenderer", "mesh": kind, "color": colour}
    c.update(kw)
    return c


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}


# A shade or background that fills the whole screen, the display's cut-out too; what it holds
# still lays out inside the safe area.
def bleed_rect():
    r = rect((0, 0), (1, 1))
    r["bleed"] = True
    return r


# A text holding a number the game fills in: one line, shrunk to fit its box rather than broken.
NUMBER_FIT = {"wrap": False, "bestFit": True, "minFontSize": 16}


def text(value, size=28, colour=(1, 1, 1, 1), **kw):
    c = {"type": "Text", "text": value, "fontSize": size, "color": list(colour)}
    c.update(kw)
    return c


def image(colour):
    return {"type": "Image", "color": list(colour)}


def button(name, label, pos, size, target, component, op, colour=(0.15, 0.45, 0.85, 1), anchor=(0.5, 0.5), font=28, bold=True):
    return obj(name, [rect(anchor, anchor, pos, size, pivot=anchor), image(colour),
                      {"type": "Button", "onClick": [{"target": target, "component": component, "op": op}]}],
               [obj("Label", [rect((0, 0), (1, 1)), text(label, font, bold=bold, raycastTarget=False)])])


# --- one level ----------------------------------------------------------------------------------

def route_points(steps):
    x, z, heading = 0.0, 0.0, 0.0
    pts = []
    for turn, length in steps:
        heading += turn
        x += math.sin(math.radians(heading)) * length
        z += math.cos(math.radians(heading)) * length
        pts.append((x, z, heading))
    return pts


def side_point(x, z, heading, offset, back=0.0):
    """A point `offset` metres to the right of (x, z) facing `heading`, `back` metres behind it."""
    h = math.radians(heading)
    return (x + math.cos(h) * offset - math.sin(h) * back, z - math.sin(h) * offset - math.cos(h) * back)


def traffic(index, pts, at):
    """Cars driving the route's right-hand lane back and forth, more of them on later levels. A lane
    runs straight from gate to gate at its offset, with a waypoint every few metres at the height of
    the ground, so that the cars ride over the crests and dips."""
    lanes, cars = [], []
    count = 1 + index // 5
    for k in range(count):
        offset = LANE if k % 2 == 0 else -LANE
        corners = [side_point(0, 0, 0, offset, 10)] + [side_point(x, z, h, offset) for x, z, h in pts]
        waypoints = [obj("P%d" % j, position=[round(px, 3), round(at.height(px, pz), 3), round(pz, 3)])
                     for j, (px, pz) in enumerate(every_few_metres(corners))]
        lanes.append(obj("Lane%d" % k, children=waypoints))
        cars.append({"prefab": "prefabs/TrafficCar.json", "name": "Car%d" % k,
                     "overrides": {"": {"TrafficDriver": {"lane": "Levels/Level%d/Traffic/Lane%d" % (index, k),
                                                          "speed": 8 + index * 0.4, "startDistance": 60.0 + 90.0 * k},
                                        "CloseEncounter": {"CoinsController": "Systems"}}}})
    return obj("Traffic", children=lanes + cars)


LANE_STEP = 10.0  # metres between a lane's waypoints


def every_few_metres(corners):
    """The corners with points between them at most LANE_STEP metres apart."""
    out = [corners[0]]
    for (ax, az), (bx, bz) in zip(corners, corners[1:]):
        n = max(1, int(math.ceil(math.hypot(bx - ax, bz - az) / LANE_STEP)))
        out += [(ax + (bx - ax) * t / n, az + (bz - az) * t / n) for t in range(1, n + 1)]
    return out


def road_distance(px, pz, pts):
    """How far (px, pz) lies from the middle line of the level's road, the start run included."""
    return ground.line_distance(px, pz, [(0.0, -20.0), (0.0, 0.0)] + [(x, z) for x, z, _ in pts])


WATER_CLEARANCE = 19.0  # metres from the road's middle to a pond's centre: its near edge is 5 m off the road
SIGN_CLEARANCE = 8.5    # sign posts stand just off the road, never on it


def hazards(index, pts, steps, at):
    """Water, breakables and sign posts beside the road, clear of the line between the gates, each
    on the ground of the level's plan `at`."""
    items = []
    for i, (x, z, h) in enumerate(pts[:-1]):
        side = 1 if i % 2 == 0 else -1
        if index in WATER_LEVELS and i % 3 == 1:
            # On the inside of the bend that starts this stretch: a truck runs wide, not narrow.
            turn = steps[i][0]
            inside = (1 if turn > 0 else -1) if turn else side
            for s in (inside, -inside):
                wx, wz = side_point(x, z, h, s * 20, 25)
                if road_distance(wx, wz, pts) >= WATER_CLEARANCE:
                    items.append({"prefab": "prefabs/WaterHazard.json", "name": "Water%d" % i,
                                  "position": [wx, at.pond(wx, wz), wz]})
                    break
        if index >= BREAKABLES_FROM and i % 2 == 0:
            cx, cz = side_point(x, z, h, -side * 9, 15)
            items.append({"prefab": "prefabs/BreakableCrate.json", "name": "Crate%d" % i, "position": [cx, round(at.height(cx, cz), 3), cz],
                          "overrides": {"": {"Explode": {"ex": "Breakables"}}}})
            fx, fz = side_point(x, z, h, side * 10, 35)
            items.append({"prefab": "prefabs/BreakableFence.json", "name": "Fence%d" % i, "position": [fx, round(at.height(fx, fz), 3), fz],
                          "rotation": [0, h, 0], "overrides": {"": {"Explode": {"ex": "Breakables"}}}})
        if index >= SIGNS_FROM and i % 2 == 1:
            sx, sz = side_point(x, z, h, -side * 9, 5)
            if road_distance(sx, sz, pts) >= SIGN_CLEARANCE:
                items.append({"prefab": "prefabs/SignPost.json", "name": "Sign%d" % i, "position": [sx, round(at.height(sx, sz), 3), sz]})
    if index in CARGO_LEVELS:
        items.append({"prefab": "prefabs/CargoLoad.json", "name": "CargoLoad"})
    return obj("Hazards", children=items + sharp_bend_hazards(index, pts, steps, at))


# --- what punishes a careless line --------------------------------------------------------------
# A careful driver slows down for a sharp bend and takes it on the road; one who keeps the throttle
# down runs wide off its outside, and meets whatever lies on the approach at full speed. So the
# sharp bends of the later levels carry, by turns: a pond just off the outside of the bend, or a
# rock shelf on the approach under the inside wheels that tips a fast truck over; on the cargo
# levels rocks strewn off the outside of the bend that shake a load off a truck running wide.
SHARP_BEND = 30            # degrees of turn at a gate that make it a sharp bend
BEND_HAZARDS_FROM = 2
OUTSIDE_WATER_CLEARANCE = 17.0  # metres from the road's middle to the pond's centre: 2 m off the road's edge
POND_BEND_MAX = 50         # degrees: a sharper bend sends even a careful heavy truck wide, so it gets a shelf
ROCK_CLEARANCE = 9.0            # metres from the road's middle to a rock's centre: just off the road
ROCK_SIZE = [1.2, 0.35, 1.0]
SHELF_BACK, SHELF_LENGTH, SHELF_RISE = 12.0, 4.0, 0.9  # metres before the gate, long, high at its far end
ROCK = [0.42, 0.38, 0.34, 1]


def hazard_gates(index, pts, steps):
    """The (x, z) of the gates whose bends carry a hazard (sharp_bend_hazards)."""
    if index < BEND_HAZARDS_FROM:
        return []
    return [(x, z) for i, (x, z, _) in enumerate(pts[:-1]) if abs(gate_turn(steps, i)) >= SHARP_BEND]


def gate_turn(steps, i):
    """The turn (degrees, positive to the right) a driver makes at the gate ending step i."""
    return steps[i + 1][0] if i + 1 < len(steps) else 0


def sharp_bend_hazards(index, pts, steps, at):
    if index < BEND_HAZARDS_FROM:
        return []
    items = []
    for i, (x, z, h) in enumerate(pts[:-1]):
        turn = gate_turn(steps, i)
        if abs(turn) < SHARP_BEND:
            continue
        inside = 1 if turn > 0 else -1
        if index in CARGO_LEVELS:
            # Rocks strewn over the ground straight on past the gate, off the road.
            rng = random.Random(index * 100 + i)
            rocks = []
            for ahead in range(6, 40, 3):
                for across in range(-8, 9, 3):
                    rx, rz = side_point(x, z, h, across + rng.uniform(-1, 1), -ahead + rng.uniform(-1, 1))
                    if road_distance(rx, rz, pts) >= ROCK_CLEARANCE:
                        rocks.append(((rx, at.height(rx, rz) + ROCK_SIZE[1] / 2 - 0.05, rz), (rng.uniform(0, 90), 0),
                                      tuple(ROCK_SIZE)))
            if rocks:
                # Drawn as one batch (a few meshes, not one each); each rock its own box collider,
                # which shakes a load as a box does.
                solids = [obj("Rock%d" % k, [{"type": "BoxCollider", "fixedInPlace": True}], position=[round(v, 3) for v in p],
                              rotation=[0, round(t[0], 2), 0], scale=list(size)) for k, (p, t, size) in enumerate(rocks)]
                items.append(obj("Rocks%d" % i, children=[roadside.batch("Look", "box", ROCK, rocks)] + solids))
        elif index % 2 == 0 and abs(turn) <= POND_BEND_MAX:
            # The pond: straight on past the gate, where a truck that did not turn ends up; turned
            # to the road beyond the bend, so that its near side runs along it.
            for ahead in range(10, 50, 2):
                wx, wz = side_point(x, z, h, -inside * 4, -ahead)
                if road_distance(wx, wz, pts) >= OUTSIDE_WATER_CLEARANCE + max(0, abs(turn) - 30) * 0.4:
                    items.append({"prefab": "prefabs/WaterHazard.json", "name": "BendWater%d" % i,
                                  "position": [wx, at.pond(wx, wz), wz], "rotation": [0, h + turn, 0]})
                    break
        else:
            sx, sz = side_point(x, z, h, inside * ROAD_WIDTH / 4, SHELF_BACK)
            # Tilted up from the road's own grade there.
            ax, az = side_point(sx, sz, h, 0, -2)
            bx, bz = side_point(sx, sz, h, 0, 2)
            grade = math.degrees(math.atan((at.height(ax, az) - at.height(bx, bz)) / 4))
            pitch = -math.degrees(math.asin(SHELF_RISE / SHELF_LENGTH)) - grade
            items.append(obj("Shelf%d" % i, [mesh("box", ROCK), {"type": "BoxCollider", "fixedInPlace": True}],
                             position=[sx, round(at.height(sx, sz) + SHELF_RISE / 2 - 0.1, 3), sz], rotation=[pitch, h, 0],
                             scale=[ROAD_WIDTH / 2 - 1, 0.3, SHELF_LENGTH]))
    return items


# --- the road ---------------------------------------------------------------------------------
# One continuous road per level: its middle line runs from behind the start through every gate,
# rounded at each gate by an arc that passes within GATE_OFFSET of the gate's middle (the gates
# stand on the corners of the straight legs), and the surface, the shoulders and the markings are
# bands swept along that line.
ROAD_FILLET = 24.0   # metres: the widest radius a bend is rounded with
GATE_OFFSET = 3.0    # metres the arc may pass from the corner, well inside the gate's span
ARC_STEP = 4.0       # degrees between the points of an arc
ASPHALT = [0.25, 0.25, 0.27, 1]
SHOULDER = [0.45, 0.42, 0.36, 1]
MARKING = [0.92, 0.92, 0.88, 1]


def road_line(pts):
    """The road's middle as dense points (x, z): straight legs joined by arcs at the gates."""
    corners = [(0.0, -20.0 - ROAD_WIDTH / 2), (0.0, 0.0)] + [(x, z) for x, z, _ in pts]
    lx, lz = corners[-1]
    px, pz = corners[-2]
    leg = math.hypot(lx - px, lz - pz)
    corners.append((lx + (lx - px) / leg * ROAD_WIDTH / 2, lz + (lz - pz) / leg * ROAD_WIDTH / 2))
    line = [corners[0]]
    for a, b, c in zip(corners, corners[1:], corners[2:]):
        ux, uz = b[0] - a[0], b[1] - a[1]
        vx, vz = c[0] - b[0], c[1] - b[1]
        lu, lv = math.hypot(ux, uz), math.hypot(vx, vz)
        ux, uz, vx, vz = ux / lu, uz / lu, vx / lv, vz / lv
        turn = math.atan2(ux * vz - uz * vx, ux * vx + uz * vz)  # signed, radians
        half = abs(turn) / 2
        if half < math.radians(0.5):
            line.append(b)
            continue
        radius = min(ROAD_FILLET, GATE_OFFSET / (1 / math.cos(half) - 1))
        tangent = min(radius * math.tan(half), 0.45 * lu, 0.45 * lv)
        radius = tangent / math.tan(half)
        sx, sz = b[0] - ux * tangent, b[1] - uz * tangent  # where the arc leaves the leg
        # The arc's centre lies to the side the road turns to (a negative turn is to the right).
        nx, nz = (uz, -ux) if turn < 0 else (-uz, ux)
        cx, cz = sx + nx * radius, sz + nz * radius
        start = math.atan2(sx - cx, sz - cz)
        steps = max(2, int(math.ceil(math.degrees(abs(turn)) / ARC_STEP)))
        for k in range(steps + 1):
            ang = start - turn * k / steps
            line.append((cx + math.sin(ang) * radius, cz + math.cos(ang) * radius))
    line.append(corners[-1])
    return line


def strip(name, road, colour, lift, lo, hi, mirrored=False, dash=0.0, gap=0.0, paved=False):
    c = {"type": "RoadStrip", "line": [[round(x, 3), h, round(z, 3)] for (x, z), h in zip(road.points, road.heights)],
         "banks": road.banks, "from": lo, "to": hi}
    if mirrored:
        c["mirrored"] = True
    if paved:
        c["paved"] = True
    if gap:
        c.update({"dash": dash, "gap": gap})
    return obj(name, [dict(mesh("", colour), castShadows=False), c], position=[0, lift, 0])


def road(at):
    half = ROAD_WIDTH / 2
    line = at.road
    return obj("Road", children=[
        strip("Shoulders", line, SHOULDER, 0.03, half, half + 1.5, mirrored=True),
        strip("Surface", line, ASPHALT, 0.04, -half, half, paved=True),  # the shoulders are gravel: dust
        strip("EdgeLines", line, MARKING, 0.045, half - 0.6, half - 0.4, mirrored=True),
        strip("CentreLine", line, MARKING, 0.045, -0.12, 0.12, dash=3.0, gap=5.0),
    ])


# --- the ground ---------------------------------------------------------------------------------
# Each level lies on a heightfield of its own (tools/levels/ground.py): green hills on the first
# terrain, dunes and mesas on the sand. On the bridge levels a hollow crosses the middle of the
# route's longest leg and the road bridges it.
BRIDGE_LEVELS = {4, 8, 13}
GROUND_SEED = 21000
GREEN = [0.36, 0.58, 0.3, 1]
SAND = [0.78, 0.68, 0.45, 1]
HOLLOW_RADIUS = 22.0


def level_plan(index, pts):
    line = road_line(pts)
    land = ground.landscape_for(index, index >= TERRAIN2_FROM, line, GROUND_SEED + index)
    if index in BRIDGE_LEVELS:
        corners = [(0.0, 0.0)] + [(x, z) for x, z, _ in pts]
        legs = list(zip(corners[1:], corners[2:]))
        (ax, az), (bx, bz) = max(legs, key=lambda ab: math.hypot(ab[1][0] - ab[0][0], ab[1][1] - ab[0][1]))
        x, z = (ax + bx) / 2, (az + bz) / 2
        deck = ground.road_over(land, line).nearest(x, z)[2]
        land.valleys.append((x, z, HOLLOW_RADIUS, deck + 4.0))
    return ground.Plan(land, ground.road_over(land, line))


DECK = [0.55, 0.55, 0.53, 1]
RAIL = [0.78, 0.8, 0.82, 1]
DECK_THICKNESS = 0.6
RAIL_HEIGHT = 1.0
PILLAR_EVERY = 3  # deck pieces between a bridge's pairs of pillars


def bridges(at):
    """A deck under the road over each of the plan's bridges, piece by piece along its profile, with
    a guard rail on either side and pillars down to the ground; deck and rails are solid."""
    road, items = at.road, []
    half = ROAD_WIDTH / 2 + 1.5  # the shoulders' outer edge
    for b, (a0, a1) in enumerate(road.bridges):
        pieces = []
        for i in range(len(road.points) - 1):
            if road.along[i + 1] < a0 or road.along[i] > a1:
                continue
            (ax, az), (bx, bz) = road.points[i], road.points[i + 1]
            ha, hb = road.heights[i] - ground.SINK, road.heights[i + 1] - ground.SINK
            length = math.hypot(bx - ax, bz - az)
            yaw = math.degrees(math.atan2(bx - ax, bz - az))
            pitch = -math.degrees(math.atan2(hb - ha, length))
            cx, cz, top = (ax + bx) / 2, (az + bz) / 2, (ha + hb) / 2
            k = len(pieces)
            piece = [obj("Deck", [mesh("box", DECK), {"type": "BoxCollider", "fixedInPlace": True}],
                         position=[0, -DECK_THICKNESS / 2, 0], scale=[2 * half + 1, DECK_THICKNESS, length + 0.1])]
            for side in (-1, 1):
                piece.append(obj("Rail%s" % ("L" if side < 0 else "R"), [mesh("box", RAIL), {"type": "BoxCollider", "fixedInPlace": True}],
                                 position=[side * (half + 0.2), RAIL_HEIGHT / 2, 0], scale=[0.3, RAIL_HEIGHT, length + 0.1]))
            if k % PILLAR_EVERY == 1:
                for side in (-1, 1):
                    px, pz = side_point(cx, cz, yaw, side * (half - 2))
                    drop = top - DECK_THICKNESS - at.land.natural(px, pz)
                    if drop > 0.5:
                        piece.append(obj("Pillar%s" % ("L" if side < 0 else "R"), [mesh("box", DECK)],
                                         position=[side * (half - 2), -DECK_THICKNESS - drop / 2 + 0.2, 0],
                                         scale=[1.2, drop + 0.4, 1.2]))
            pieces.append(obj("Piece%d" % k, children=piece, position=[round(cx, 3), round(top, 3), round(cz, 3)],
                              rotation=[round(pitch, 3), round(yaw, 3), 0]))
        items.append(obj("Bridge%d" % b, children=pieces))
    return obj("Bridges", children=items)


def level_ground(index, at):
    g = ground.describe(at.land, at.road, SAND if index >= TERRAIN2_FROM else GREEN)
    return obj("Ground", g["components"], position=g["position"], layer=2)  # out of the traffic's side rays


def level_root(index, level):
    pts = route_points(level["steps"])
    at = level_plan(index, pts)
    # The hazards first: their ponds dig into the ground that everything else then stands on.
    hazards(index, pts, level["steps"], at)
    gates = []
    for i, (x, z, heading) in enumerate(pts):
        last = i == len(pts) - 1
        gates.append(obj("Checkpoint%d" % i, [
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 2.5, 0], "size": [ROAD_WIDTH, 5, 2]},
            {"type": "CheckpointTrigger", "CheckpointController": "Levels/Level%d/Route" % index},
        ], [obj("Gate", [mesh("arch", [0.95, 0.35, 0.1, 1] if last else [0.1, 0.75, 0.95, 1])], scale=[ROAD_WIDTH / 8.0, 1.2, 1])]
            + roadside.gate_number(i + 1),
            position=[x, round(at.height(x, z), 3), z], rotation=[0, heading, 0], layer=2))  # out of the traffic's side rays
    root = obj("Level%d" % index, [{"type": "LevelConfiguration", "start": "Levels/Level%d/Start" % index},
                                    {"type": "MedalTimes", "gold_ms": GOLD_MS[index]}], [
        obj("Start", [mesh("box", [1, 1, 1, 0.6], transparent=True)], position=[0, round(at.height(0, -8) + 0.05, 3), -8],
            scale=[3, 0.1, 6]),
        road(at),
        obj("Route", [{"type": "CheckpointController", "CoinsController": "Systems", "GameUI": "HUD",
                       "LevelSelection": "Systems", "finish_level_bonus": level["bonus"]}], gates),
        traffic(index, pts, at),
        hazards(index, pts, level["steps"], at),
        level_ground(index, at),
        bridges(at),
        obj("Roadside", children=roadside.guard_rails(at), layer=2),
        obj("Scenery", children=scenery.scatter(index, at, index >= TERRAIN2_FROM, hazard_gates(index, pts, level["steps"])),
            layer=2),
    ], active=False)
    root["children"].append(level_sun(index))
    if index in TUTORIALS:
        boxes = ["HUD/Tutorial%d/Box%d" % (index, b) for b in range(len(TUTORIALS[index]))]
        tutorial_ui = {"type": "TutorialUI", "tutorial_gui": "HUD/Tutorial%d" % index, "tutorial_boxes": boxes}
        if index == FIRST_LEVEL:
            tutorial_ui["controls_text"] = "HUD/Tutorial%d/Box0/Text" % index  # names the device in use
        root["components"].append(tutorial_ui)
    return root


# --- the player trucks --------------------------------------------------------------------------
# The garage's truck prefabs, in the garage's order, each wrapped with the physics the level needs:
# a body, a hull collider over the cab and chassis, and wheel colliders under the front and the
# rearmost axle of the model.
POLICE_TRUCK = 2
PREFABS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "prefabs", "trucks")


def truck_model(i):
    with open(os.path.join(PREFABS, "truck%d.json" % i), encoding="utf-8") as f:
        return json.load(f)


# Tyre grip across the rear tyres: well above the front's, so that a truck under full power in a
# bend runs a little wide instead of spinning round, even with its engine upgraded to the ceiling
# and the rear tyres spinning.
REAR_GRIP = 2.2
ANGULAR_DRAG = 1.5  # damps a spin before it starts


# The driver's eye: on the left seat, under the roof, close behind the windscreen. The near clip
# plane lies just past the windscreen, so the cab's front wall and the glass are not drawn from
# inside and the road ahead shows through.
EYE_BELOW_ROOF = 0.35
EYE_BEHIND_FRONT = 0.25
INSIDE_NEAR_CLIP = 0.35


def inside_camera(cab):
    x, y, z = cab["position"]
    sx, sy, sz = cab["scale"]
    eye = [x - 0.2 * sx, y + sy / 2 - EYE_BELOW_ROOF, z + sz / 2 - EYE_BEHIND_FRONT]
    return obj("InsideCamera", [{"type": "Camera", "fieldOfView": 70, "depth": 1, "nearClipPlane": INSIDE_NEAR_CLIP,
                                 "sky": True}],
               position=[round(v, 3) for v in eye], tag="MainCamera")


def player_truck(i):
    model = truck_model(i)
    parts = {c["name"]: c for c in model["children"]}
    wheels_l = sorted((c for n, c in parts.items() if n.startswith("WheelL")), key=lambda c: -c["position"][2])
    front, rear = wheels_l[0], wheels_l[-1]
    radius = front["scale"][0] / 2
    wheels = []
    for name, src, side in (("FrontLeft", front, -1), ("FrontRight", front, 1), ("RearLeft", rear, -1), ("RearRight", rear, 1)):
        x, y, z = src["position"]
        wheels.append(obj(name, [{"type": "WheelCollider", "radius": radius, "suspensionDistance": 0.35,
                                  "suspensionSpring": 60000, "suspensionDamper": 6000, "mass": 30,
                                  "forwardFriction": 1.6, "sidewaysFriction": 1.1 if src is front else REAR_GRIP}],
                          position=[side * abs(x), y + 0.25, z]))
    chassis = parts["Chassis"]
    length = chassis["scale"][2]
    children = [
        obj("Hull", [{"type": "BoxCollider", "center": [0, 1.45, 0], "size": [2.3, 1.5, length]}], tag="Player"),
        {"prefab": "prefabs/trucks/truck%d.json" % i, "name": "Body"},
        obj("Arrow", [mesh("arrow", [1.0, 0.85, 0.1, 1], lit=False)], position=[0, 4.2, 0.5], scale=[1.2, 1.2, 1.2]),
        inside_camera(parts["Cab"]),
        headlights(parts),
    ] + wheels
    comps = [
        {"type": "Rigidbody", "mass": 1800, "drag": 0.02, "angularDrag": ANGULAR_DRAG, "centerOfMass": [0, 0.6, 0]},
        {"type": "VehicleController"},
        {"type": "LevelConfigInterface", "minimap": "Minimap", "arrow": "Vehicles/Truck%d/Arrow" % i},
        {"type": "CrashDetector", "GameUI": "HUD", "camera": "MainCamera"},
        {"type": "DriftBonus", "CarController": "Vehicles/Truck%d" % i, "CoinsController": "Systems",
         "bonus_points": 15, "speed_threshold": 40},
    ]
    # The truck's sounds: the engine note follows the revs, the squeal the tyre-burn flag, the thud
    # the hits. Each on its own child, as the police truck's root already carries the siren's source.
    me = "Vehicles/Truck%d" % i
    children += [
        obj("EngineNote", [{"type": "AudioSource", "clip": "synth:engine", "loop": True, "volume": 0.3, "pitch": 0.8}]),
        obj("TyreSqueal", [{"type": "AudioSource", "clip": "synth:screech", "loop": True, "volume": 0.45,
                            "playOnAwake": False}]),
        obj("Thud", [{"type": "AudioSource", "clip": "synth:thud", "volume": 0.9, "playOnAwake": False}]),
    ]
    comps += [
        {"type": "EngineSound", "CarController": me, "source": me + "/EngineNote"},
        {"type": "TyreScreech", "CarController": me, "source": me + "/TyreSqueal"},
        {"type": "collisionSound", "source": me + "/Thud"},
        {"type": "HitRumble"},
        # What the wheels leave: marks while they slip, dust off the road, smoke in a burnout.
        {"type": "skidMarks"},
        {"type": "WheelDust", "CarController": me},
    ]
    if i == POLICE_TRUCK:
        comps.append({"type": "AudioSource", "clip": "synth:siren", "loop": True, "volume": 0.5, "playOnAwake": False})
        comps.append({"type": "PoliceLights", "lights": ["Vehicles/Truck%d/Body/LightRed" % i, "Vehicles/Truck%d/Body/LightBlue" % i],
                      "lights_frame_length": 12})
    return obj("Truck%d" % i, comps, children, active=False, tag="Player")


# --- light ----------------------------------------------------------------------------------------
# Each level's time of day; the rest are played by day. At night the truck's headlights (and the
# police truck's flashing lights) are what lights the road.
LEVEL_TIMES = {4: "dusk", 8: "dusk", 12: "dusk", 7: "night", 11: "night", 14: "night"}

# A time of day: the sun (or moon) and where it stands, the ambient light from the sky above and
# the ground below, the fog, and the sky with its disc.
TIMES_OF_DAY = {
    "day": {"rotation": [50, -30, 0], "color": [1, 0.96, 0.88, 1], "intensity": 1.0,
            "ambientColor": [0.46, 0.5, 0.58, 1], "groundColor": [0.3, 0.28, 0.24, 1],
            "fogColor": [0.7, 0.8, 0.92, 1], "fogDensity": 0.0018,
            "skyColor": [0.34, 0.56, 0.88, 1], "horizonColor": [0.76, 0.85, 0.95, 1],
            "discColor": [1, 0.98, 0.9, 1], "discSize": 1.6},
    "dusk": {"rotation": [12, 200, 0], "color": [1, 0.62, 0.36, 1], "intensity": 0.9,
             "ambientColor": [0.4, 0.36, 0.44, 1], "groundColor": [0.24, 0.19, 0.18, 1],
             "fogColor": [0.86, 0.6, 0.46, 1], "fogDensity": 0.0024,
             "skyColor": [0.24, 0.28, 0.52, 1], "horizonColor": [0.98, 0.62, 0.4, 1],
             "discColor": [1, 0.78, 0.5, 1], "discSize": 1.6},
    "night": {"rotation": [38, 130, 0], "color": [0.34, 0.4, 0.58, 1], "intensity": 0.55,
              "ambientColor": [0.09, 0.11, 0.17, 1], "groundColor": [0.04, 0.04, 0.06, 1],
              "fogColor": [0.04, 0.05, 0.09, 1], "fogDensity": 0.004,
              "skyColor": [0.01, 0.02, 0.06, 1], "horizonColor": [0.07, 0.09, 0.16, 1],
              "discColor": [0.86, 0.88, 0.95, 1], "discSize": 1.2},
}


def level_sun(index):
    """The level's sun: the one light in the scene while the level is the one being played."""
    t = dict(TIMES_OF_DAY[LEVEL_TIMES.get(index, "day")])
    rotation = t.pop("rotation")
    return obj("Sun", [dict({"type": "Light", "shadows": True}, **t)], rotation=rotation)


def headlights(parts):
    """A spot light low on the truck's nose, aimed a little down the road; lit only in the dark."""
    lamp = parts["LampL"]["position"]
    return obj("Headlights", [{"type": "Light", "lightType": "Spot", "color": [1, 0.93, 0.78, 1], "intensity": 3.0,
                               "range": 80, "spotAngle": 56, "onlyInTheDark": True}],
               position=[0, lamp[1], round(lamp[2] + 0.2, 3)], rotation=[7, 0, 0])


# --- HUD and dialogs ----------------------------------------------------------------------------

MUSIC_DUCK = {"type": "MusicDuck"}  # the music glides down while the dialog is up
PRIMARY = (0.95, 0.55, 0.12, 1)   # the button a dialog expects: next level, resume, restart after a crash
SECONDARY = (0.2, 0.38, 0.62, 1)


# Grows a control to a fingertip's size on a dense screen (9 mm); a desktop draws it as laid out.
TOUCH_TARGET = {"type": "TouchTarget"}


def pad(name, label, pos, size, colour, anchor):
    """An on-screen driving control: a plain panel the HUD's TouchDriving reads presses over."""
    return obj(name, [rect(anchor, anchor, pos, size, pivot=anchor), image(colour), TOUCH_TARGET],
               [obj("Label", [rect((0, 0), (1, 1)), text(label, 44, (1, 1, 1, 0.9), raycastTarget=False)])])


def hud_button(name, label, pos, op_target, component, op, colour):
    """A HUD button in the top-right row; each grows downwards alone, so none covers another."""
    b = button(name, label, pos, (180, 56), op_target, component, op, colour, anchor=(1, 1), font=26, bold=False)
    b["components"].append(TOUCH_TARGET)
    return b


def tilt_hint():
    """The card that shows tilt steering the first time it is used: neutral, the tilt for full lock and
    a marker that follows the phone along a gauge."""
    gauge_y, half = -150, 250
    tick = lambda name, x, h: obj(name, [rect((0.5, 1), (0.5, 1), (x, gauge_y), (4, h)), image((1, 1, 1, 0.85))])
    label = lambda name, x, value: obj(name, [rect((0.5, 1), (0.5, 1), (x, gauge_y - 30), (160, 30)),
                                              text(value, 20, (0.75, 0.8, 0.9, 1), raycastTarget=False)])
    return obj("TiltHint", [rect((0.5, 1), (0.5, 1), (0, -150), (640, 270), (0.5, 1)), image((0.09, 0.12, 0.19, 0.94))], [
        obj("Accent", [rect((0, 1), (1, 1), (0, 0), (0, 8), (0.5, 1)), image(PRIMARY)]),
        obj("Heading", [rect((0, 1), (0, 1), (26, -18), (400, 36), (0, 1)),
                        text("TILT TO STEER", 26, PRIMARY, alignment="MiddleLeft", bold=True, raycastTarget=False)]),
        obj("Range", [rect((0.5, 1), (0.5, 1), (0, -58), (590, 60), (0.5, 1)),
                      text("", 22, wrap=True, raycastTarget=False)]),
        obj("Track", [rect((0.5, 1), (0.5, 1), (0, gauge_y), (2 * half, 10)), image((0.3, 0.36, 0.48, 1))]),
        tick("FullLeft", -half, 30), tick("Level", 0, 38), tick("FullRight", half, 30),
        label("FullLeftLabel", -half, "full left"), label("LevelLabel", 0, "level"), label("FullRightLabel", half, "full right"),
        obj("Marker", [rect((0.5, 1), (0.5, 1), (0, gauge_y), (18, 44)), image(PRIMARY)]),
        button("OK", "OK \u2714", (-16, 16), (150, 50), "HUD", "TiltHint", "OkClick", PRIMARY, anchor=(1, 0), font=24),
    ], active=False)


def dialog(name, title, colour, buttons, bonus=False):
    """A card as tall as what it holds: a header band with the title, the bonus line, then the buttons
    stacked from the top, the first one in the primary colour."""
    header, gap, row = 80, 24, 72
    bonus_height = 52 + 40 if bonus else 0  # the bonus line, then the run's time
    height = header + gap + bonus_height + row * len(buttons) + gap - (row - 60)
    shade = tuple(c * 0.6 for c in colour[:3]) + (1,)
    kids = [obj("Header", [rect((0, 1), (1, 1), (0, 0), (0, header), (0.5, 1)), image(shade)]),
            obj("Title", [rect((0, 1), (1, 1), (0, 0), (0, header), (0.5, 1)), text(title, 40, bold=True, raycastTarget=False)])]
    if bonus:
        kids.append(obj("Bonus", [rect((0, 1), (1, 1), (0, -(header + gap - 6)), (-40, 44), (0.5, 1)),
                                  text("", 30, (1, 0.85, 0.2, 1), bold=True, raycastTarget=False, **NUMBER_FIT)]))
        kids.append(obj("Record", [rect((0, 1), (1, 1), (0, -(header + gap + 46)), (-40, 36), (0.5, 1)),
                                   text("", 26, (0.85, 0.95, 1, 1), raycastTarget=False, **NUMBER_FIT),
                                   {"type": "FinishTimeText"}]))
    y = -(header + gap + bonus_height)
    for k, (label, op, *target) in enumerate(buttons):
        path, component = target if target else ("HUD", "GameUI")
        kids.append(button(label.replace(" ", ""), label, (0, y), (340, 60), path, component, op,
                           PRIMARY if k == 0 else SECONDARY, anchor=(0.5, 1)))
        y -= row
    # The keys and the pad start on the first (primary) button.
    return obj(name, [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (560, height)), image(colour), {"type": "ModalDialog"}], kids,
               active=False)


def tutorial(level, lines):
    """The level's tutorial boxes on one card over a dimmed scene, one box at a time, with its step."""
    card = obj("Card", [rect((0.5, 0.5), (0.5, 0.5), (0, 20), (820, 300)), image((0.09, 0.12, 0.19, 0.96))], [
        obj("Accent", [rect((0, 1), (1, 1), (0, 0), (0, 8), (0.5, 1)), image(PRIMARY)]),
        obj("Heading", [rect((0, 1), (0, 1), (30, -22), (300, 40), (0, 1)),
                        text("TIP", 26, PRIMARY, alignment="MiddleLeft", bold=True, raycastTarget=False)])])
    boxes = []
    for b, line in enumerate(lines):
        boxes.append(obj("Box%d" % b, [rect((0.5, 0.5), (0.5, 0.5), (0, 20), (820, 300))], [
            obj("Text", [rect((0.5, 0.5), (0.5, 0.5), (0, 30), (740, 130)), text(line, 30, wrap=True, raycastTarget=False)]),
            obj("Step", [rect((1, 1), (1, 1), (-30, -22), (200, 40), (1, 1)),
                         text("%d / %d" % (b + 1, len(lines)), 24, (0.7, 0.75, 0.85, 1), alignment="MiddleRight",
                              raycastTarget=False)]),
        ], active=False))
    ok = button("OK", "OK \u2714", (0, -80), (220, 64), "Levels/Level%d" % level, "TutorialUI", "OkClick", PRIMARY)
    return obj("Tutorial%d" % level, [bleed_rect(), image((0.02, 0.04, 0.08, 0.55)), MUSIC_DUCK,
                                       {"type": "ModalDialog"}], [card] + boxes + [ok], active=False)


def hud():
    bonus_anim = {"type": "Animation", "playAutomatically": False, "defaultClip": "pop", "clips": [
        {"name": "pop", "tracks": [
            {"property": "scale", "keys": [[0, 0.6, 0.6, 1], [0.15, 1.15, 1.15, 1], [0.3, 1, 1, 1], [1.6, 1, 1, 1]]},
            {"property": "alpha", "keys": [[0, 1], [1.2, 1], [1.6, 0]]}]}]}
    kids = [
        # The coin counter on a dark bar with its star, readable over sky and sand alike.
        obj("CoinBar", [rect((0, 1), (0, 1), (20, -20), (190, 56), (0, 1)), image((0, 0, 0, 0.5))], [
            obj("Star", [rect((0, 0.5), (0, 0.5), (10, 0), (40, 50), (0, 0.5)),
                         text("\u2605", 32, (1, 0.8, 0.2, 1), raycastTarget=False)])]),
        obj("Coins", [rect((0, 1), (0, 1), (66, -20), (140, 56), (0, 1)),
                      text("0", 32, (1, 0.85, 0.2, 1), alignment="MiddleLeft", bold=True, raycastTarget=False,
                           **NUMBER_FIT)]),
        # Bonus pop-ups float over sky, road and grass alike: a dark outline keeps them readable.
        obj("BonusText", [rect((0.5, 1), (0.5, 1), (0, -130), (700, 60), (0.5, 1)),
                          text("", 40, (1, 0.84, 0.16, 0), bold=True, wrap=False, bestFit=True, minFontSize=20,
                               outlineColor=[0.16, 0.09, 0.0, 0.9], outlineWidth=2.5), bonus_anim]),
        hud_button("PauseButton", "\u2016 Pause", (-20, -20), "HUD", "GameUI", "PauseClick", SECONDARY),
        hud_button("LightsButton", "\u2605 Lights", (-210, -20), "HUD", "GameUI", "LightsClick", (0.55, 0.2, 0.6, 1)),
        hud_button("CameraButton", "\u25A3 Camera", (-400, -20), "HUD", "CameraSwitch", "ClickSwitchCamera", (0.3, 0.3, 0.35, 1)),
        pad("GasPedal", "\u25B2", (-30, 30), (130, 170), (0.2, 0.6, 0.25, 0.75), (1, 0)),
        pad("BrakePedal", "\u25BC", (-180, 30), (130, 130), (0.7, 0.2, 0.15, 0.75), (1, 0)),
        pad("LeftButton", "\u25C0", (30, 30), (130, 130), (0.2, 0.3, 0.5, 0.7), (0, 0)),
        pad("RightButton", "\u25B6", (180, 30), (130, 130), (0.2, 0.3, 0.5, 0.7), (0, 0)),
        pad("SteeringWheel", "\u25C0  \u25CF  \u25B6", (30, 30), (300, 130), (0.2, 0.3, 0.5, 0.7), (0, 0)),
    ]
    # The tutorial boxes and the tilt card lie under the dialogs: a pause or a crash while one is up
    # opens on top.
    kids += [tutorial(level, lines) for level, lines in TUTORIALS.items()]
    kids.append(tilt_hint())
    kids += [
        # Up under every level dialog, so the music ducks under each of them.
        obj("DialogLayer", [bleed_rect(), image((0, 0, 0, 0.55)), MUSIC_DUCK], active=False),
        dialog("PauseDialog", "Paused", (0.12, 0.16, 0.22, 0.97),
               [("Resume", "ResumeClick"), ("Restart", "RestartClick"),
                ("Controls", "Show", "HUD/ControlsPage", "ControlsPage"), ("Main menu", "MainMenuClick")]),
        dialog("CrashDialog", "Crashed!", (0.42, 0.1, 0.1, 0.97), [("Restart", "RestartClick"), ("Main menu", "MainMenuClick")]),
        dialog("FinishDialog", "Level complete", (0.1, 0.32, 0.18, 0.97),
               [("Next level", "NextLevelClick"), ("Restart", "RestartClick"), ("Main menu", "MainMenuClick")], bonus=True),
        dialog("FinishGameDialog", "All levels done \u2605", (0.33, 0.26, 0.06, 0.97),
               [("Main menu", "MainMenuClick"), ("Restart", "RestartClick")], bonus=True),
    ]
    # The controls page, opened from the pause dialog and drawn over it.
    kids.append({"prefab": "prefabs/ui/ControlsPage.json", "name": "ControlsPage"})
    # The HUD's sounds: the chime of coins paid, and one click for every button of the HUD, which
    # must be heard under the pause dialog too (and to its end when a button leaves the level).
    kids += [
        obj("CoinChime", [{"type": "AudioSource", "clip": "synth:chime", "volume": 0.7, "playOnAwake": False}]),
        # The driving tune, held by the pause dialog's audio pause like every other sound.
        obj("DrivingMusic", [{"type": "AudioSource", "clip": "synth:drive_music", "loop": True, "music": True,
                              "volume": 0.5}]),
        obj("UiClick", [{"type": "AudioSource", "clip": "synth:click", "volume": 0.8, "playOnAwake": False,
                         "ignoreListenerPause": True, "finishWhenDestroyed": True}]),
    ]
    return obj("HUD", [
        # While driving, the arrows and the pad steer: the HUD's buttons are for the pointer, and
        # only its dialogs and tutorial boxes take the focus.
        {"type": "Canvas", "referenceResolution": [1280, 720], "keyNavigation": False,
         "onButtonClick": [{"target": "HUD/UiClick", "component": "AudioSource", "op": "Play"}]},
        {"type": "GameUI", "CoinsController": "Systems", "coins_value": "HUD/Coins", "bonus_points_text": "HUD/BonusText",
         "dialogs_gui": "HUD/DialogLayer", "pause_dialog": "HUD/PauseDialog", "crash_dialog": "HUD/CrashDialog",
         "finish_dialog": "HUD/FinishDialog", "finish_level_bonus": "HUD/FinishDialog/Bonus",
         "finish_game_dialog": "HUD/FinishGameDialog", "finish_game_level_bonus": "HUD/FinishGameDialog/Bonus",
         "bonus_sound": "HUD/CoinChime"},
        {"type": "CameraSwitch", "mainCamera": "MainCamera"},
        {"type": "TouchDriving", "gas_pedal": "HUD/GasPedal", "brake_pedal": "HUD/BrakePedal",
         "left_button": "HUD/LeftButton", "right_button": "HUD/RightButton", "steering_wheel": "HUD/SteeringWheel"},
        {"type": "TiltHint", "hint": "HUD/TiltHint", "marker": "HUD/TiltHint/Marker", "range_text": "HUD/TiltHint/Range",
         "gauge_half_width": 250},
    ], kids)


def terrain(name, colour):
    return obj(name, [mesh("plane", colour), {"type": "BoxCollider", "center": [0, -0.5, 0], "size": [10, 1, 10]}],
               position=[0, 0, 300], scale=[200, 1, 200])


def scene():
    levels = [level_root(i, level) for i, level in enumerate(LEVELS)]
    return {"objects": [
        obj("Systems", [
            {"type": "CoinsController"}, {"type": "Settings"}, {"type": "VehicleConfiguration"},
            {"type": "LevelSelection", "levels": ["Levels/Level%d" % i for i in range(LEVEL_COUNT)],
             "terrain1": "Terrain1", "terrain2": "Terrain2"},
            {"type": "VehicleSelection", "VehicleConfiguration": "Systems", "Settings": "Systems", "Camera": "MainCamera",
             "vehicles": ["Vehicles/Truck%d" % i for i in range(5)], "minimap": "Minimap",
             "vehicle_arrows": ["Vehicles/Truck%d/Arrow" % i for i in range(5)]},
        ]),
        obj("GraphicsSettings", [{"type": "GraphicsSettings"}]),
        obj("MainCamera", [{"type": "Camera", "clearColor": [0.55, 0.74, 0.92, 1], "fieldOfView": 60, "farClipPlane": 1500,
                            "sky": True},
                           {"type": "FollowCamera", "distance": 13, "height": 5.5, "lookAtHeight": 1.8}],
            tag="MainCamera", position=[0, 5, -14]),
        obj("Minimap", [{"type": "Minimap", "corner": "TopRight", "size": [180, 180], "margin": [20, 130]}]),
        terrain("Terrain1", [0.36, 0.58, 0.3, 1]),
        terrain("Terrain2", [0.78, 0.68, 0.45, 1]),
        {"prefab": "prefabs/Breakables.json", "name": "Breakables"},
        obj("Levels", children=levels),
        obj("Vehicles", children=[player_truck(i) for i in range(5)]),
        hud(),
        {"prefab": "prefabs/ui/SceneLoadNotice.json", "name": "SceneLoadNotice"},
    ]}


NUMBER_LIST = re.compile(r"\[\s*(-?[0-9][0-9.eE+-]*(?:,\s*-?[0-9][0-9.eE+-]*)*)\s*\]")


def compact_numbers(text):
    """A list of plain numbers (a position, a colour, a road point) on one line."""
    return NUMBER_LIST.sub(lambda m: "[" + ", ".join(v.strip() for v in m.group(1).split(",")) + "]", text)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "..", "assets", "scenes", "Scene.json")
    with open(out, "w", encoding="utf-8") as f:
        f.write(compact_numbers(json.dumps(scene(), indent=1, ensure_ascii=False)))
        f.write("\n")
    print("wrote", os.path.normpath(out))
