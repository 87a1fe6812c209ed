"""What stands beside a level's road to make it a place: trees, rocks, houses, fences, power poles
and signs on the green terrain; cacti, boulders, adobe houses, poles and signs on the sand. All of
it is scattered from the level's seed, kept clear of the road, its cuts and embankments, the ponds
and the hazards, and stood on the ground. What a truck can hit (trunks, rocks, walls, fences,
poles) is solid; crowns, roofs and sign boards are not. Each kind is one SceneryBatch.
"""
import math
import random

import ground
from roadside import batch

STEP = 13.0            # metres between the scatter's candidate points
CLEAR = 22.0           # metres from the road's middle that stay free of scenery
NEAR_SHARE = 0.3       # of the candidate points near the road that get something
FAR_SHARE = 0.045      # and of those on the far ground
POND_CLEAR = 12.0      # metres past a pond's edge
HAZARD_CLEAR = 45.0    # metres round a gate whose bend carries a hazard: its run-off stays open
STEEPEST = 0.45        # rise per metre of ground that nothing stands on
SOLID_TILE = 8.0       # metres: a solid copy's collider holds only the copies beside it, so that its box
                       # stays off the road, where every wheel's ray would visit it
TREE_CULL, ROCK_CULL, HOUSE_CULL, SMALL_CULL = 260.0, 180.0, 400.0, 160.0

BARK = [0.36, 0.25, 0.16, 1]
LEAVES = [0.23, 0.45, 0.2, 1]
DARK_LEAVES = [0.14, 0.33, 0.17, 1]  # firs
STONE = [0.5, 0.48, 0.45, 1]
SANDSTONE = [0.66, 0.5, 0.36, 1]
CACTUS = [0.3, 0.5, 0.28, 1]
WALL = [0.88, 0.84, 0.74, 1]
ADOBE = [0.8, 0.62, 0.45, 1]
ROOF = [0.55, 0.22, 0.16, 1]
TIMBER = [0.6, 0.48, 0.33, 1]
POLE = [0.4, 0.32, 0.24, 1]
SIGN = [0.95, 0.8, 0.15, 1]


def scatter(index, at, sand, hazard_gates):
    """The scenery batches of level `index` over its plan `at`; `hazard_gates` lists the (x, z) of
    the gates whose bends carry a hazard."""
    rng = random.Random(7100 + index)
    land, road = at.land, at.road
    kinds = {}

    def put(kind, place, turn, size):
        kinds.setdefault(kind, []).append((place, turn, size))

    def free(x, z, clear=CLEAR):
        if road.nearest(x, z)[0] < clear:
            return False
        if any(math.hypot(x - px, z - pz) < r + POND_CLEAR for px, pz, _, r in land.ponds):
            return False
        if any(math.hypot(x - gx, z - gz) < HAZARD_CLEAR for gx, gz in hazard_gates):
            return False
        return True

    def slope(x, z):
        return max(abs(at.height(x + 2, z) - at.height(x - 2, z)), abs(at.height(x, z + 2) - at.height(x, z - 2))) / 4

    x0, z0 = land.corner
    span = land.width()
    n = int((span - 2 * ground.EDGE) / STEP)
    for i in range(n):
        for j in range(n):
            x = x0 + ground.EDGE + (i + rng.random()) * STEP
            z = z0 + ground.EDGE + (j + rng.random()) * STEP
            pick = rng.random()
            if not free(x, z):
                continue
            # Thicker near the road (within the reach of its cuts, past which the distance reads as
            # infinite), sparse on the far ground.
            near = road.nearest(x, z)[0] < ground.Road.REACH
            if pick > (NEAR_SHARE if near else FAR_SHARE) * (0.7 if sand else 1.0):
                continue
            if slope(x, z) > STEEPEST:
                continue
            y = at.height(x, z)
            yaw = rng.uniform(0, 360)
            s = rng.uniform(0.75, 1.3)
            kind = rng.random()
            if sand:
                if kind < 0.45:
                    cactus(put, x, y, z, yaw, s, rng)
                elif kind < 0.8:
                    put("rocks", (x, y + 0.5 * s, z), (yaw, 0), (3.2 * s, 2.0 * s, 2.6 * s))
                else:
                    put("brush", (x, y + 0.25, z), (yaw, 0), (1.6 * s, 0.7 * s, 1.4 * s))
            else:
                if kind < 0.6:
                    tree(put, x, y, z, s)
                elif kind < 0.85:
                    fir(put, x, y, z, s)
                else:
                    put("rocks", (x, y + 0.3 * s, z), (yaw, 0), (2.2 * s, 1.3 * s, 1.8 * s))

    houses(put, at, sand, rng, free)
    poles_and_fences(put, at, sand, rng, free)
    signs(put, at, rng, free)

    # Solid: the houses and the power poles. Trees, rocks, cacti and fences are scenery to look at
    # for now: hundreds of colliders a level cost more in every physics step than the frame's
    # budget allows, and they would stop a truck that ran wide before it met the hazards.
    looks = {
        "trunks": ("trunk", BARK, False, TREE_CULL), "crowns": ("crown", LEAVES, False, TREE_CULL),
"firs": ("crown", DARK_LEAVES, False, TREE_CULL),
        "rocks": ("rock", SANDSTONE if sand else STONE, False, ROCK_CULL), "brush": ("rock", [0.55, 0.45, 0.3, 1], False, SMALL_CULL),
        "cacti": ("trunk", CACTUS, False, TREE_CULL), "walls": ("box", ADOBE if sand else WALL, False, HOUSE_CULL),
        "roofs": ("box", ADOBE if sand else ROOF, False, HOUSE_CULL), "fences": ("box", TIMBER, False, SMALL_CULL),
        "poles": ("trunk", POLE, False, HOUSE_CULL), "arms": ("box", POLE, False, HOUSE_CULL),
        "sign boards": ("box", SIGN, False, SMALL_CULL),
    }
    out = []
    for kind, copies in kinds.items():
        mesh, colour, solid, cull = looks[kind]
        extra = {}
        if solid:
            # Only what a truck leaving the road can reach is solid: the copies within the reach of
            # the road's cuts, put first. Every solid copy costs a little in each physics step.
            copies.sort(key=lambda c: road.nearest(c[0][0], c[0][2])[0] >= ground.Road.REACH)
            extra["solidCount"] = sum(1 for c in copies if road.nearest(c[0][0], c[0][2])[0] < ground.Road.REACH)
            extra["solidTile"] = SOLID_TILE
        out.append(batch(kind.title().replace(" ", ""), mesh, colour, copies, solid=solid, cull=cull, tile=128.0, **extra))
    return out


def tree(put, x, y, z, s):
    put("trunks", (x, y + 1.6 * s, z), (0, 0), (0.5 * s, 1.6 * s, 0.5 * s))
    put("crowns", (x, y + 4.6 * s, z), (0, 0), (4.4 * s, 3.8 * s, 4.4 * s))


def fir(put, x, y, z, s):
    put("trunks", (x, y + 1.0 * s, z), (0, 0), (0.4 * s, 1.0 * s, 0.4 * s))
    put("firs", (x, y + 5.0 * s, z), (0, 0), (2.8 * s, 7.5 * s, 2.8 * s))


def cactus(put, x, y, z, yaw, s, rng):
    h = 1.8 * s
    put("cacti", (x, y + h, z), (0, 0), (0.55 * s, h, 0.55 * s))
    h_ = math.radians(yaw)
    for side in (-1, 1):
        if rng.random() < 0.7:
            ax, az = x + math.cos(h_) * side * 0.55 * s, z - math.sin(h_) * side * 0.55 * s
            put("cacti", (ax, y + h * (0.9 + 0.3 * rng.random()), az), (0, 0), (0.32 * s, 0.55 * s, 0.32 * s))


def houses(put, at, sand, rng, free):
    """A few houses beside the road, facing it, 30-55 m off."""
    road = at.road
    count, tries = 0, 0
    while count < 5 and tries < 80:
        tries += 1
        k = rng.randrange(len(road.points) - 1)
        (ax, az), (bx, bz) = road.points[k], road.points[k + 1]
        length = math.hypot(bx - ax, bz - az) or 1.0
        side = rng.choice((-1, 1))
        off = rng.uniform(30, 55)
        x, z = ax + (bz - az) / length * side * off, az - (bx - ax) / length * side * off
        if not free(x, z, 28.0):
            continue
        yaw = math.degrees(math.atan2(bx - ax, bz - az))
        y = min(at.height(x + dx, z + dz) for dx in (-4, 4) for dz in (-4, 4))  # its floor sunk to the lowest corner
        w, d, h = rng.uniform(7, 10), rng.uniform(5.5, 7), 3.6
        put("walls", (x, y + h / 2 - 0.4, z), (yaw, 0), (w, h + 0.8, d))
        if sand:
            put("roofs", (x, y + h + 0.15, z), (yaw, 0), (w + 0.4, 0.3, d + 0.4))
        else:
            hy = math.radians(yaw)
            for sgn in (-1, 1):
                rx, rz = x + math.sin(hy) * sgn * d / 4, z + math.cos(hy) * sgn * d / 4
                put("roofs", (rx, y + h + d * 0.14, rz), (yaw, sgn * 30), (w + 0.6, 0.25, d * 0.6))
        count += 1


def poles_and_fences(put, at, sand, rng, free):
    """A power line along one side of the road, a pole every 45 m at 26 m off; on the green terrain
    a fence beside some long straights at 24 m off."""
    road = at.road
    side = rng.choice((-1, 1))
    next_pole, next_fence = 30.0, 60.0
    for i in range(len(road.points) - 1):
        (ax, az), (bx, bz) = road.points[i], road.points[i + 1]
        length = math.hypot(bx - ax, bz - az) or 1.0
        nx, nz = (bz - az) / length, -(bx - ax) / length
        yaw = math.degrees(math.atan2(bx - ax, bz - az))
        if road.along[i] >= next_pole:
            next_pole = road.along[i] + 45.0
            x, z = ax + nx * side * 26, az + nz * side * 26
            if free(x, z, 24.0):
                y = at.height(x, z)
                put("poles", (x, y + 4.5, z), (0, 0), (0.32, 4.5, 0.32))
                put("arms", (x, y + 8.4, z), (yaw + 90, 0), (2.4, 0.18, 0.18))
        if not sand and road.along[i] >= next_fence and length > 4.0:
            if rng.random() < 0.35:
                for k in range(8):
                    t = (k + 0.5) / 8
                    px, pz = ax + (bx - ax) * t, az + (bz - az) * t
                    x, z = px - nx * side * 24, pz - nz * side * 24
                    if free(x, z, 22.0):
                        y = at.height(x, z)
                        put("fences", (x, y + 0.9, z), (yaw, 0), (0.1, 0.12, length / 8 + 0.05))
                        put("fences", (x, y + 0.5, z), (yaw, 0), (0.1, 0.12, length / 8 + 0.05))
                next_fence = road.along[i] + 80.0


def signs(put, at, rng, free):
    """A warning sign 30 m before every third gate, 23 m off the road on the outside."""
    road = at.road
    for i in range(3, len(road.points) - 1, max(1, len(road.points) // 6)):
        (ax, az), (bx, bz) = road.points[i], road.points[i + 1]
        length = math.hypot(bx - ax, bz - az) or 1.0
        nx, nz = (bz - az) / length, -(bx - ax) / length
        x, z = ax + nx * 23, az + nz * 23
        if not free(x, z, 22.0):
            continue
        y = at.height(x, z)
        yaw = math.degrees(math.atan2(bx - ax, bz - az)) + 180
        put("poles", (x, y + 1.4, z), (0, 0), (0.14, 1.4, 0.14))
        put("sign boards", (x, y + 3.0, z), (yaw, 0), (1.6, 1.1, 0.08))
