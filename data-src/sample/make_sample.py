#!/usr/bin/env python3
"""Writes the Quarsel sample standard (Sample.sdb and its databases) into data/.

Everything here is invented for the sample: names, numbers and file names.
Run from anywhere:  python3 data-src/sample/make_sample.py
The output is Windows-1252 text with CRLF line ends, as the loader expects.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import sample_items as S  # noqa: E402
import sample_help  # noqa: E402

DATA = os.path.normpath(os.path.join(HERE, "..", "..", "data"))

HEADER = "QLMW 2.0.Text"


def write_file(name, lines):
    path = os.path.join(DATA, name)
    text = "".join(line + "\r\n" for line in lines)
    data = text.encode("cp1252")
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def q(text):
    """A quoted text value; the sample never needs a double quote inside."""
    text = str(text)
    assert '"' not in text, text
    return '"' + text + '"'


def b(flag):
    return "1" if flag else "0"


def rec(*values):
    return ",".join(str(v) for v in values)


def tech_bits(t):
    return {0: 0, 1: 1, 2: 2, 3: 4}.get(t, t)


def tech_bools(t):
    bits = tech_bits(t)
    return [b(bits & 1), b(bits & 2), b(bits & 4)]


# ---------------------------------------------------------------- weapons
def weapons_db():
    out = [HEADER, "", "// Weapons and commanders of the Quarsel sample standard.", "New.Weps"]
    for w in S.WEAPONS:
        p = w["P"]
        s = w["S"]
        vals = [q(w["id"]), q(w["name"]), tech_bits(w.get("tech", 1))]
        vals += [p[2], p[3], p[6], p[4], p[5], p[7]]
        vals += [q(s[2]), q(s[1]), q(s[3]), q(s[4]), q(s[5]), q(s[6]), q(s[7])]
        # The smoke trail keeps its name as written, so it carries its extension.
        vals += [q(S.ext(s[10]))]
        vals += [p[10], p[11], p[12], p[13], p[17], p[16], p[18], p[20], p[21], p[23], p[24], p[25]]
        vals += [p[27], p[28], p[29]]
        vals += [p[32], p[26], p[30], p[31]]
        vals += [b(w.get("moving")), 1 if w.get("thermal") else 0]
        vals += [p[1], p[33], p[22]]
        vals += [b(w.get("rotates", True))]
        vals += [p[14], p[15]]
        vals += [b(w.get("facecam")), b(w.get("facetarget"))]
        vals += [p[8], p[9]]
        vals += [b(w.get("lights"))]
        vals += [p[34]]
        vals += [b(w.get("ground", True)), b(w.get("air"))]
        vals += [p[19]]
        vals += [b(w.get("design"))]
        vals += [q(s[8]), q(s[9])]
        # Long records run over two lines, as the loader allows.
        half = 26
        out.append(rec(*vals[:half]))
        out.append(rec(*vals[half:]))
    out.append("End.Weps")
    out.append("")
    out.append("New.Brains")
    for c in S.BRAINS:
        out.append(rec(q(c["id"]), q(c["name"]), tech_bits(c.get("tech", 1)),
                       c["cost"], c["build"], c["weight"], q(c["weapon"])))
    out.append("End.Brains")
    out.append("")
    out.append("End.File")
    return out


# ---------------------------------------------------------------- systems
def systems_db():
    out = [HEADER, "", "// Sensors, ECMs, repair and construction systems.", "New.Sensors"]
    for x in S.SENSORS:
        p = x["P"]
        out.append(rec(q(x["id"]), q(x["name"]), *tech_bools(x.get("tech", 1)),
                       p[1], p[2], p[3], p[6], p[4], p[5], p[7], p[8], p[9],
                       q(x["turret"]), q(x["mount"]), b(x.get("design"))))
    out.append("End.Sensors")
    out.append("")
    out.append("New.ECMs")
    for x in S.ECMS:
        p = x["P"]
        out.append(rec(q(x["id"]), q(x["name"]), *tech_bools(x.get("tech", 1)),
                       p[1], p[2], p[3], p[6], p[4], p[5], p[7], p[9],
                       q(x["turret"]), q(x["mount"]), b(x.get("design"))))
    out.append("End.ECMs")
    out.append("")
    out.append("New.Repair")
    for x in S.REPAIRS:
        p = x["P"]
        out.append(rec(q(x["id"]), q(x["name"]), *tech_bools(x.get("tech", 1)),
                       p[1], p[2], p[3], p[6], p[4], p[5], p[7], p[8],
                       q(x["turret"]), q(x["mount"]), p[9], b(x.get("design"))))
    out.append("End.Repair")
    out.append("")
    out.append("New.Trucks")
    for x in S.TRUCKS:
        p = x["P"]
        out.append(rec(q(x["id"]), q(x["name"]), *tech_bools(x.get("tech", 1)),
                       p[2], p[3], p[6], p[4], p[5], p[7], p[8],
                       q(x["turret"]), q(x["mount"]), b(x.get("design"))))
    out.append("End.Trucks")
    out.append("")
    out.append("End.File")
    return out


# ---------------------------------------------------------------- design
def design_db():
    out = ["QLMW 2.1.Text", "", "// Chassis, propulsions and unit templates.", "New.Bodys"]
    for x in S.BODIES:
        p = x["P"]
        out.append(rec(q(x["id"]), q(x["name"]), *tech_bools(x.get("tech", 1)),
                       p[1], p[2], p[3], p[4], p[5], p[8], p[6], p[9], p[10], p[7],
                       q(x["model"]), q(x["trail"]), b(x.get("design"))))
    out.append("End.Bodys")
    out.append("")
    out.append("New.Props")
    for x in S.PROPS:
        p = x["P"]
        out.append(rec(q(x["id"]), q(x["name"]), *tech_bools(x.get("tech", 1)),
                       p[1], p[2], p[3], p[4], p[5], p[8], p[6], p[7],
                       q(x["model"]), b(x.get("design"))))
        for body, left, right in x.get("gfx", []):
            out.append(rec(q(body), q(left), q(right)))
        out.append('""')
    out.append("End.Props")
    out.append("")
    out.append("New.Units.201")
    defaults = {"body": "ZNULLBODY", "prop": "ZNULLPROP", "sensor": "ZNULLSENSOR",
                "ecm": "ZNULLECM", "repair": "ZNULLREPAIR"}
    for x in S.UNITS:
        for key in ("body", "prop", "sensor", "ecm", "repair"):
            if key in x.get("set", {}):
                defaults[key] = x["set"][key]
                out.append(key.capitalize() + "=" + defaults[key])

        def comp(key):
            v = x[key]
            return '""' if v == defaults[key] else q(v)

        out.append(rec(q(x["id"]), q(x["name"]), x["type"], x["side"],
                       comp("body"), comp("prop"), comp("sensor"), comp("ecm"),
                       comp("repair"), q(x["tag"]), q(x["turret"])))
    out.append("End.Units")
    out.append("")
    out.append("End.File")
    return out


# ---------------------------------------------------------------- structures
def strux_db():
    out = [HEADER, "", "// Structures, features and structure functions.", "New.Strux"]
    for x in S.STRUX:
        p = x["P"]
        out.append(rec(q(x["id"]), q(x["name"]), p[1], *tech_bools(x.get("tech", 1)),
                       p[9], p[13], p[5], p[6], p[4], p[7], p[10], p[11], p[12], p[3],
                       p[14], p[15], p[2], p[8],
                       q(x.get("ecm", "ZNULLECM")), q(x.get("sensor", "ZNULLSENSOR")),
                       q(x.get("tag", "{NA}")), q(x.get("turret", "0")),
                       q(x["model"]), q(x.get("mat", "0")), q(x.get("func", ""))))
    out.append("End.Strux")
    out.append("")
    out.append("New.Features")
    for x in S.FEATURES:
        p = x["P"]
        out.append(rec(q(x["id"]), q(x["name"]), p[1], p[2], p[3], p[4], p[5],
                       q(x["model"]), b(x.get("indestructible")), b(x.get("obstacle")),
                       b(x.get("misc"))))
    out.append("End.Features")
    out.append("")
    out.append("New.Funcs")
    for x in S.FUNCS:
        out.append(rec(q(x["id"]), x["type"], *[q(v) for v in x["values"]]))
    out.append("End.Funcs")
    out.append("")
    out.append("End.File")
    return out


# ---------------------------------------------------------------- research
def research_db():
    out = [HEADER, "", "// Research topics and research messages.", "New.Topics.210"]
    for t in S.TOPICS:
        out.append(rec(q(t["id"]), q(t["name"])))
        shown_tag, shown_id = t["shown"]
        out.append(rec(*tech_bools(t.get("tech", 1)), b(t.get("noshare")), b(t.get("major")),
                       t.get("auto", 0), t["points"],
                       q(t["icons"][1]), q(t["icons"][0]),
                       q(t.get("models", ("0", "0"))[0]), q(t.get("models", ("0", "0"))[1]),
                       q(shown_tag), q(shown_id), q(t.get("msg", "0"))))
        if t.get("start"):
            out.append("P,-1")
        for pre in t.get("pre", []):
            out.append(rec("P", 0, q(pre)))
        for pre in t.get("spre", []):
            out.append(rec("P", 1, q(pre)))
        for res in t.get("results", []):
            if res[0] == "F":
                out.append(rec("F", q(res[1])))
            else:
                tag, new, old = res
                out.append(rec("R", q(tag), q(new), q(old)))
        out.append('""')
    out.append("End.Topics")
    out.append("")
    out.append("New.Msgs")
    for m in S.MESSAGES:
        vals = [q(m["id"]), q(m["movie"])]
        for i, line in enumerate(m["lines"], start=1):
            assert len(line) <= 127, line
            vals += [q(m["id"] + "_MSG" + str(i)), q(line)]
        out.append(rec(*vals[:2]))
        for i in range(4):
            out.append(rec(vals[2 + 2 * i], vals[3 + 2 * i]))
    out.append("End.Msgs")
    out.append("")
    out.append("End.File")
    return out


# ---------------------------------------------------------------- tables
def tables_db():
    out = [HEADER, "", "// The warheads chart and the terrain table.", "New.Modify"]
    rows = S.WARHEAD_ROWS
    cols = S.WARHEAD_COLUMNS
    out.append(rec(len(rows), len(cols)))
    for code, display, _ in rows:
        out.append(rec(q(code), q(display)))
    for label, game in cols:
        out.append(rec(q(label), q(game)))
    for _, _, values in rows:
        assert len(values) == len(cols)
        out.append(rec(*values))
    out.append("End.Modify")
    out.append("")
    out.append("// Terrain rows: legged, wheeled, half-tracked, tracked, ski, hover, jump, propeller, lift.")
    out.append("// Columns: speed, sand, sandy brush, earth, mud, brush, rock, road, water, cliff, rubble, ice, slush.")
    out.append("New.Terrain")
    assert len(S.TERRAIN) == 9
    for row in S.TERRAIN:
        assert len(row) == 13
        out.append(rec(*row))
    out.append("End.Terrain")
    out.append("")
    out.append("End.File")
    return out


# ---------------------------------------------------------------- graphics and sounds
def graphics_db():
    out = [HEADER, "", "// Named model files and sound effects offered by the editors.", "New.Graphix.201"]
    for kind, entries in S.GRAPHICS:
        out.append("." + kind)
        for name, file in entries:
            out.append(rec(q(name), q(file)))
    out.append("End.Graphix")
    out.append("")
    out.append("New.SoundFX")
    for name, file in S.SOUNDS:
        out.append(rec(q(name), q(file)))
    out.append("End.SoundFX")
    out.append("")
    out.append("End.File")
    return out


# ---------------------------------------------------------------- WRF templates
def wrf_block(t):
    lines = ["ID=" + t["id"], "NOTE=" + t["note"], "WRF=" + t["wrf"]]
    lines += t["lines"]
    return lines


def wrf_db():
    out = [HEADER, "", "// Resource list templates kept in a database of their own."]
    for t in S.WRF_IN_DTB:
        out.append("New.WRF")
        out += wrf_block(t)
        out.append("End.WRF")
        out.append("")
    out.append("End.File")
    return out


def sdb():
    out = [
        "// Quarsel sample standard: original data written for this program.",
        "id=Sample",
        "name=Quarsel Sample Standard",
        "note=An invented standard that exercises every family and table.",
        "note=Use it to try the editors and the mod compiler out of the box.",
        "preq=QuarselCore,0,quarsel.wdg",
        "nref=Sample 1.0",
        "",
    ]
    for name in S.DATABASES:
        out.append("sref=" + name)
    out.append("")
    for t in S.WRF_INLINE_BEFORE:
        out.append("wrf=" + t["wrf"])
        out += wrf_block(t)
        out.append("End.WRF")
        out.append("")
    for t in S.WRF_IN_DTB:
        out.append("add.wrf=" + t["id"])
    out.append("")
    for t in S.WRF_INLINE_AFTER:
        out.append("wrf=" + t["wrf"])
        out += wrf_block(t)
        out.append("End.WRF")
        out.append("")
    return out


def user_dtb():
    return ["QLMW 2.0", "// The standard loaded at start-up.", "load Sample.sdb"]


def format_dtb():
    out = ["QLMW 2.0 display names"]
    for i, text in enumerate(S.WEAPON_COLUMNS, start=1):
        out.append("{Wp" + str(i) + "}" + text)
    return out


def main():
    S.check()
    write_file("SampleWeapons.dtb", weapons_db())
    write_file("SampleSystems.dtb", systems_db())
    write_file("SampleDesign.dtb", design_db())
    write_file("SampleStrux.dtb", strux_db())
    write_file("SampleResearch.dtb", research_db())
    write_file("SampleTables.dtb", tables_db())
    write_file("SampleGraphics.dtb", graphics_db())
    write_file("SampleWrf.dtb", wrf_db())
    write_file("Sample.sdb", sdb())
    write_file("user.dtb", user_dtb())
    write_file("format.dtb", format_dtb())
    write_file("MWHelp.dtb", sample_help.lines())


if __name__ == "__main__":
    main()
