"""Pictures for the window tests: the game's palette PNGs and xwd dumps of the
X screen, and whether the screen shows a game picture whole in a rectangle.

    pictures.py shows SCREEN.xwd GAME.png X Y W H
    pictures.py same A.png B.png      (the same pixels, however compressed)
"""
import array
import struct
import sys
import zlib


def read_png(path):
    """(width, height, palette as (r, g, b) tuples, rows of colour numbers) of an
    8-bit palette PNG, as the game writes them."""
    data = open(path, "rb").read()
    chunks, pos = {}, 8
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunks[kind] = chunks.get(kind, b"") + data[pos + 8:pos + 8 + n]
        pos += 12 + n
    w, h, depth, ctype = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    if (depth, ctype) != (8, 3):
        raise ValueError(f"{path}: not an 8-bit palette PNG")
    pal = chunks[b"PLTE"]
    palette = [tuple(pal[3 * i:3 * i + 3]) for i in range(len(pal) // 3)]
    raw, rows, prev = zlib.decompress(chunks[b"IDAT"]), [], bytearray(w)
    for y in range(h):
        f, line = raw[y * (w + 1)], bytearray(raw[y * (w + 1) + 1:(y + 1) * (w + 1)])
        for x in range(w):
            a = line[x - 1] if x else 0
            b, c = prev[x], prev[x - 1] if x else 0
            p = a + b - c
            paeth = a if abs(p - a) <= min(abs(p - b), abs(p - c)) else (b if abs(p - b) <= abs(p - c) else c)
            line[x] = (line[x] + [0, a, b, (a + b) // 2, paeth][f]) & 0xFF
        rows.append(line)
        prev = line
    return w, h, palette, rows


class Xwd:
    """An xwd dump of a true-colour screen (24 or 32 bits a pixel)."""

    def __init__(self, path):
        d = open(path, "rb").read()
        h = struct.unpack(">25I", d[:100])
        header, self.w, self.h = h[0], h[4], h[5]
        self.little = h[7] == 0
        bpp, self.pitch = h[11], h[12]
        self.masks = h[14:17]
        if bpp not in (24, 32):
            raise ValueError(f"{path}: {bpp} bits a pixel")
        self.bytes = bpp // 8
        self.pixels = d[header + h[19] * 12:]

    def rgb(self, x, y):
        off = y * self.pitch + self.bytes * x
        return self.split(int.from_bytes(self.pixels[off:off + self.bytes], "little" if self.little else "big"))

    def split(self, v):
        out = []
        for m in self.masks:
            shift = (m & -m).bit_length() - 1
            out.append((v & m) >> shift)
        return tuple(out)

    def colours(self, x, y, n):
        """The set of colours of n pixels from x, y rightwards."""
        off = y * self.pitch + self.bytes * x
        row = self.pixels[off:off + self.bytes * n]
        order = "little" if self.little else "big"
        values = {int.from_bytes(row[i:i + self.bytes], order) for i in range(0, len(row), self.bytes)} \
            if self.bytes != 4 else self._words(row)
        return {self.split(v) for v in values}

    def _words(self, row):
        words = array.array("I")
        words.frombytes(row)
        if self.little != (sys.byteorder == "little"):
            words.byteswap()
        return set(words)


def shows(screen, game, x, y, w, h):
    """None when the rectangle shows the game picture whole, letter-boxed at
    4:3 as the window draws it, with sharp pixels; else what is wrong."""
    gw, gh, palette, rows = game
    if x < 0 or y < 0 or x + w > screen.w or y + h > screen.h:
        return f"the rectangle {w} x {h} at {x},{y} is not all on the {screen.w} x {screen.h} screen"
    if w * 3 > h * 4:
        ah, aw = h, h * 4 // 3
    else:
        aw, ah = w, w * 3 // 4
    ax, ay = x + (w - aw) // 2, y + (h - ah) // 2
    wrong = 0
    for gy in range(gh):
        sy = ay + (2 * gy + 1) * ah // (2 * gh)
        for gx in range(gw):
            sx = ax + (2 * gx + 1) * aw // (2 * gw)
            if screen.rgb(sx, sy) != palette[rows[gy][gx]]:
                wrong += 1
    # Scaling may put a pixel's edge a row or column from where this rule
    # does: a few may differ.
    if wrong > gw * gh // 100:
        return f"{wrong} of {gw * gh} pixels differ in the picture area {aw} x {ah} at {ax},{ay}"
    # Sharp pixels: nothing in the area but the game's colours, none mixed.
    colours = set(palette)
    for sy in range(ay, ay + ah):
        for rgb in screen.colours(ax, sy, aw):
            if rgb not in colours:
                return f"the picture is smoothed: {rgb} in row {sy} is none of the game's colours"
    left, right, top, bottom = ax - x, x + w - ax - aw, ay - y, y + h - ay - ah
    bars = [(left, x + left // 2, y + h // 2), (right, ax + aw + right // 2, y + h // 2),
            (top, x + w // 2, y + top // 2), (bottom, x + w // 2, ay + ah + bottom // 2)]
    for size, bx, by in bars:
        if size > 0 and screen.rgb(bx, by) != (0, 0, 0):
            return f"the border at {bx},{by} is not black"
    return None


def same(a, b):
    """None when the two PNGs hold the same picture, else where they differ."""
    wa, ha, pa, ra = read_png(a)
    wb, hb, pb, rb = read_png(b)
    if (wa, ha) != (wb, hb):
        return f"{wa} x {ha} against {wb} x {hb}"
    for y in range(ha):
        for x in range(wa):
            if pa[ra[y][x]] != pb[rb[y][x]]:
                return f"first difference at {x},{y}"
    return None


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "same":
        problem = same(sys.argv[2], sys.argv[3])
        if problem:
            sys.exit(problem)
        sys.exit(0)
    if len(sys.argv) != 8 or sys.argv[1] != "shows":
        sys.exit(__doc__)
    x, y, w, h = map(int, sys.argv[4:8])
    problem = shows(Xwd(sys.argv[2]), read_png(sys.argv[3]), x, y, w, h)
    if problem:
        sys.exit(problem)
