#!/usr/bin/python3
"""Draws the button-prompt face: draw_prompt_font.py LETTERS.ttf OUT.ttf

Prompts are shown about ten units tall, so every glyph is a solid shape with its symbol cut out,
which stays legible where thin outlines would blur. Coordinates are font units around the glyph's
centre, y upwards. Solid contours run clockwise and holes the other way.
"""

import math
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.reverseContourPen import ReverseContourPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

UNITS_PER_EM = 1000
RADIUS = 430  # half the height of a full-size glyph
CENTRE_Y = 350
SIDE_BEARING = 45
LETTER_WIDENING = 1.16  # the condensed letters need a little more width and weight on a button
LETTER_SPACING = 25

LEFT, UP, RIGHT, DOWN = 180, 90, 0, 270
DIRECTIONS = (LEFT, UP, RIGHT, DOWN)


def turned(points, degrees):
    cos, sin = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return [(x * cos - y * sin, x * sin + y * cos) for x, y in points]


def moved(points, dx, dy):
    return [(x + dx, y + dy) for x, y in points]


def arc(x, y, radius, start, end, steps):
    angles = (math.radians(start + (end - start) * i / steps) for i in range(steps + 1))
    return [(x + radius * math.cos(a), y + radius * math.sin(a)) for a in angles]


def circle(radius):
    return arc(0, 0, radius, 0, 360, 64)[:-1]


def box(width, height, radius=0, top_radius=None):
    x, y = width / 2, height / 2
    top = radius if top_radius is None else top_radius
    return (arc(x - top, y - top, top, 0, 90, 10) + arc(top - x, y - top, top, 90, 180, 10) +
            arc(radius - x, radius - y, radius, 180, 270, 10) +
            arc(x - radius, radius - y, radius, 270, 360, 10))


def plus(reach, half):
    arm = [(half, -half), (reach, -half), (reach, half)]
    return [point for angle in (0, 90, 180, 270) for point in turned(arm, angle)]


def triangle(radius, direction=UP):
    return turned(arc(0, 0, radius, 0, 240, 2), direction)


def arrow(reach, direction):
    head, shaft = reach * 0.85, reach * 0.24
    return turned([(reach, 0), (0, head), (0, shaft), (-reach, shaft), (-reach, -shaft),
                   (0, -shaft), (0, -head)], direction)


class Glyph:
    """Contours collected around the origin."""

    def __init__(self):
        self.pen = DecomposingRecordingPen(None)

    def solid(self, points):
        return self._polygon(points, clockwise=True)

    def cut(self, points):
        return self._polygon(points, clockwise=False)

    def _polygon(self, points, clockwise):
        following = points[1:] + points[:1]
        area = sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, following))
        if (area < 0) != clockwise:
            points = points[::-1]
        self.pen.moveTo(points[0])
        for point in points[1:]:
            self.pen.lineTo(point)
        self.pen.closePath()
        return self

    def cut_text(self, text, dy=0):
        text.replay(ReverseContourPen(TransformPen(self.pen, (1, 0, 0, 1, 0, dy))))
        return self

    def finish(self):
        """The TrueType glyph and its advance."""
        left, _, right, _ = bounds_of(self.pen)
        pen = TTGlyphPen(None)
        self.pen.replay(TransformPen(pen, (1, 0, 0, 1, SIDE_BEARING - left, CENTRE_Y)))
        return pen.glyph(), round(right - left) + 2 * SIDE_BEARING


def bounds_of(recording):
    pen = BoundsPen(None)
    recording.replay(pen)
    return pen.bounds


class Letters:
    """Sets short labels in the source font."""

    def __init__(self, path):
        font = TTFont(path)
        self.glyphs = font.getGlyphSet()
        self.names = font.getBestCmap()
        self.cap_height = bounds_of(self._line("H"))[3]

    def _line(self, text):
        line, x = DecomposingRecordingPen(None), 0
        for character in text:
            glyph = self.glyphs[self.names[ord(character)]]
            outline = DecomposingRecordingPen(self.glyphs)
            glyph.draw(outline)
            outline.replay(TransformPen(line, (1, 0, 0, 1, x, 0)))
            x += glyph.width + LETTER_SPACING
        return line

    def label(self, text, cap_height):
        """The text centred on the origin, and its width."""
        line = self._line(text)
        left, bottom, right, top = bounds_of(line)
        scale = cap_height / self.cap_height
        middle = self.cap_height / 2
        if top - bottom > 1.1 * self.cap_height:  # brackets and the like reach past the capitals
            scale *= 1.1 * self.cap_height / (top - bottom)
            middle = (top + bottom) / 2
        scale_x = scale * LETTER_WIDENING
        placed = DecomposingRecordingPen(None)
        transform = (scale_x, 0, 0, scale, -scale_x * (left + right) / 2, -scale * middle)
        line.replay(TransformPen(placed, transform))
        return placed, (right - left) * scale_x


def button():
    return Glyph().solid(circle(RADIUS))


def key(width=2 * RADIUS):
    return Glyph().solid(box(width, 2 * RADIUS, 150))


def face_buttons(letters):
    yield 0x21E0, button().cut(box(460, 460)).solid(box(290, 290))
    yield 0x21E1, button().cut(triangle(335)).solid(triangle(170))
    yield 0x21E2, button().cut(circle(275)).solid(circle(188))
    yield 0x21E3, button().cut(turned(plus(295, 46), 45))
    for code, letter in enumerate("XYBA", 0x21D0):
        yield code, button().cut_text(letters.label(letter, 500)[0])
    for code, pressed in enumerate(DIRECTIONS, 0x21A4):
        glyph = Glyph()
        for direction in DIRECTIONS:
            glyph.solid(turned(moved(circle(170), 270, 0), direction))
            if direction != pressed:
                glyph.cut(turned(moved(circle(120), 270, 0), direction))
        yield code, glyph


def shoulders(letters):
    def bumper(text):
        return Glyph().solid(box(1120, 700, 220)).cut_text(letters.label(text, 470)[0])

    def trigger(text):
        outline = box(1000, 2 * RADIUS, 90, top_radius=380)
        return Glyph().solid(outline).cut_text(letters.label(text, 470)[0], dy=-50)

    for code, text in ((0x21B0, "L1"), (0x21B1, "R1"), (0x2198, "LB"), (0x2199, "RB"),
                       (0x219C, "L"), (0x219D, "R")):
        yield code, bumper(text)
    for code, text in ((0x21B2, "L2"), (0x21B3, "R2"), (0x2196, "LT"), (0x2197, "RT"),
                       (0x219A, "ZL"), (0x219B, "ZR")):
        yield code, trigger(text)


def split_dpad(pressed):
    """Four separate keys that point at the centre."""
    glyph = Glyph()
    outer = [(55, 0), (195, 135), (450, 135), (450, -135), (195, -135)]
    inner = [(127, 0), (215, 85), (400, 85), (400, -85), (215, -85)]
    for direction in DIRECTIONS:
        glyph.solid(turned(outer, direction))
        if direction not in pressed:
            glyph.cut(turned(inner, direction))
    return glyph


def cross_dpad(pressed):
    """One cross, with the pressed arms filled in."""
    glyph = Glyph().solid(plus(450, 160))
    if len(pressed) == len(DIRECTIONS):
        return glyph.cut(circle(85))
    glyph.cut(plus(400, 110))
    for direction in pressed:
        glyph.solid(turned([(20, 0), (110, 110), (400, 110), (400, -110), (110, -110)], direction))
    return glyph


def dpads():
    sets = [(d,) for d in DIRECTIONS] + [(LEFT, RIGHT), (UP, DOWN), DIRECTIONS]
    for code, pressed in zip([*range(0x219E, 0x21A4), 0x21CE], sets):
        yield code, split_dpad(pressed)
    for code, pressed in zip([*range(0x227A, 0x2280), 0x2284], sets):
        yield code, cross_dpad(pressed)


def sticks(letters):
    def stick(side):
        glyph = Glyph().solid(circle(RADIUS + 20)).cut(circle(RADIUS - 35)).solid(circle(335))
        return glyph.cut_text(letters.label(side, 400)[0])

    def pushed(side, directions):
        glyph = Glyph().solid(circle(300)).cut_text(letters.label(side, 370)[0])
        for direction in DIRECTIONS:
            # The idle sides keep a speck, so that every stick is centred alike on the line.
            shown = [(520, 0), (335, 185), (335, -185)]
            speck = [(520, 0), (517, 2), (517, -2)]
            if direction in directions or direction in (UP, DOWN):
                glyph.solid(turned(shown if direction in directions else speck, direction))
        return glyph

    yield 0x21BA, stick("L")
    yield 0x21BB, stick("R")
    for index, direction in enumerate(DIRECTIONS):
        yield 0x21BC + 2 * index, pushed("L", (direction,))
        yield 0x21BD + 2 * index, pushed("R", (direction,))
    yield 0x21C4, pushed("L", (LEFT, RIGHT))
    yield 0x21C6, pushed("R", (LEFT, RIGHT))
    yield 0x21C5, pushed("L", (UP, DOWN))
    yield 0x21F5, pushed("R", (UP, DOWN))


def system_buttons(letters):
    def pill(text):
        label, width = letters.label(text, 400)
        return Glyph().solid(box(width + 420, 680, 340)).cut_text(label)

    yield 0x21F7, pill("SELECT")
    yield 0x21F8, pill("START")
    house = [(0, 280), (285, 0), (190, 0), (190, -230), (60, -230), (60, -60), (-60, -60),
             (-60, -230), (-190, -230), (-190, 0), (-285, 0)]
    yield 0x21F9, button().cut(house)
    behind = [(-250, -60), (-250, 220), (110, 220), (110, 115), (-160, 115), (-160, -60)]
    yield 0x21FA, button().cut(behind).cut(moved(box(350, 265), 75, -77))
    menu = button()
    for y in (-160, 0, 160):
        menu.cut(moved(box(470, 82), 0, y))
    yield 0x21FB, menu
    yield 0x21FD, button().cut(box(520, 110))
    yield 0x21FE, button().cut(plus(260, 55))


def keys(letters):
    def named(text, cap_height):
        label, width = letters.label(text, cap_height)
        return key(max(2 * RADIUS, width + 280)).cut_text(label)

    for code, direction in enumerate((LEFT, RIGHT, UP, DOWN), 0x23F4):
        yield code, key().cut(arrow(265, direction))
    cluster = Glyph()
    for x, y, direction in ((0, 235, UP), (-470, -235, LEFT), (0, -235, DOWN), (470, -235, RIGHT)):
        cluster.solid(moved(box(420, 420, 70), x, y)).cut(moved(triangle(150, direction), x, y))
    yield 0x2424, cluster
    enter = [(-350, -50), (-110, 150), (-110, 5), (210, 5), (210, 240), (320, 240), (320, -105),
             (-110, -105), (-110, -250)]
    yield 0x242E, key(1060).cut(enter)
    yield 0x242F, named("ESC", 460)
    for number in range(1, 13):
        yield 0x245F + number, named(f"F{number}", 460)
    for code in range(0x21, 0x7F):
        if not chr(code).islower():
            yield code + 0xFEE0, named(chr(code), 540)


def build(letters_path, out_path):
    letters = Letters(letters_path)
    drawn = dict([*face_buttons(letters), *shoulders(letters), *dpads(), *sticks(letters),
                  *system_buttons(letters), *keys(letters)])
    names = {code: f"uni{code:04X}" for code in sorted(drawn)}
    glyphs = {".notdef": TTGlyphPen(None).glyph()}
    metrics = {".notdef": (500, 0)}
    for code, name in names.items():
        glyphs[name], advance = drawn[code].finish()
        metrics[name] = (advance, SIDE_BEARING)

    font = FontBuilder(UNITS_PER_EM, isTTF=True)
    font.updateHead(created=0x7C259DC0, modified=0x7C259DC0)  # fixed, for repeatable builds
    font.font.recalcTimestamp = False
    font.setupGlyphOrder(list(glyphs))
    font.setupCharacterMap(names)
    font.setupGlyf(glyphs)
    font.setupHorizontalMetrics(metrics)
    font.setupHorizontalHeader(ascent=900, descent=-200)
    font.setupNameTable({"familyName": "Trovale Prompts", "styleName": "Regular"})
    font.setupOS2()
    font.setupPost()
    font.save(out_path)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    build(sys.argv[1], sys.argv[2])
