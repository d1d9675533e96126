"""Item data of the Quarsel sample standard (all of it invented).

Model file names are given without extension where the items store them
(the loader adds ".PIE", ".pie" or ".Pie"); the graphics list names the
same files with their extension so that the editors' drop-downs match.
"""

TILE = 128  # distance units per map square

DATABASES = [
    "SampleGraphics.dtb",
    "SampleTables.dtb",
    "SampleWeapons.dtb",
    "SampleSystems.dtb",
    "SampleDesign.dtb",
    "SampleStrux.dtb",
    "SampleResearch.dtb",
    "SampleWrf.dtb",
]


def ext(name):
    """The file name the loader makes of a bare model name."""
    if name in ("", "0") or ".pie" in name.lower():
        return name
    return name + (".PIE" if name == name.upper() else ".Pie")


def prop_ext(name):
    """The propulsion-segment variant of the extension rule."""
    if name in ("", "0") or name.lower().endswith(".pie"):
        return name
    if name == name.upper():
        return name + ".PIE"
    if name == name.lower():
        return name + ".pie"
    return name + ".Pie"


# ------------------------------------------------------------------ graphics
GRAPHICS = [
    ("MOUNT", [
        ("Light Pintle Mount", "QTMPINTL.PIE"),
        ("Heavy Ring Mount", "QTMRING.PIE"),
        ("Sensor Mast Mount", "QTMMAST.PIE"),
        ("Cyborg Shoulder Mount", "QTMSHLDR.PIE"),
        ("Aerodyne Hardpoint", "QTMHARDP.PIE"),
    ]),
    ("MUZZL", [
        ("Pulse Autocannon Barrel", "QTWACANN.PIE"),
        ("Rotary Slug Gun", "QTWSLUG.PIE"),
        ("Arc Mortar Tube", "QTWMORTR.PIE"),
        ("Siege Howitzer Barrel", "QTWHOWTZ.PIE"),
        ("Lance Missile Rack", "QTWLANCE.PIE"),
        ("Skyburst Flak Twin", "QTWFLAK.PIE"),
        ("Firebrand Nozzle", "QTWFLAME.PIE"),
        ("Talon Rocket Pod", "QTWTALON.PIE"),
        ("Seismic Charge Cradle", "QTWBOMB.PIE"),
        ("Command Link Array", "QTWCMND.PIE"),
        ("Rail Lance Coil", "QTWRAIL.PIE"),
        ("Photon Beam Lens", "QTWBEAM.PIE"),
        ("Cyborg Slug Rifle", "QTWCYRFL.PIE"),
        ("Spotter Dish", "QTSSPOT.PIE"),
        ("Counterfire Array", "QTSCOUNT.PIE"),
        ("Skywatch Radar", "QTSSKY.PIE"),
        ("Panorama Array", "QTSPANO.PIE"),
        ("Veil Jammer", "QTEVEIL.PIE"),
        ("Mender Arm", "QTRMEND.PIE"),
        ("Fabricator Arm", "QTTFAB.PIE"),
        ("Cyborg Fabricator Kit", "QTTCYFAB.PIE"),
    ]),
    ("FLASH", [
        ("Small Muzzle Flash", "QFXFLSM.PIE"),
        ("Large Muzzle Flash", "QFXFLLG.PIE"),
        ("Rocket Backblast", "QFXBLAST.PIE"),
        ("Plasma Glow", "QFXGLOW.PIE"),
    ]),
    ("BULLT", [
        ("Tracer Slug", "QPRSLUG.PIE"),
        ("Mortar Shell", "QPRSHELL.PIE"),
        ("Lance Missile", "QPRLANCE.PIE"),
        ("Talon Rocket", "QPRTALON.PIE"),
        ("Seismic Charge", "QPRBOMB.PIE"),
        ("Rail Dart", "QPRDART.PIE"),
    ]),
    ("EXPLO", [
        ("Small Impact", "QXPSMALL.PIE"),
        ("Medium Blast", "QXPMED.PIE"),
        ("Large Blast", "QXPLARGE.PIE"),
        ("Flak Burst", "QXPFLAK.PIE"),
        ("Fire Splash", "QXPFIRE.PIE"),
        ("Dirt Spray", "QXPDIRT.PIE"),
        ("Water Splash", "QXPWATER.PIE"),
        ("Smoke Trail", "QXPSMOKE.PIE"),
        ("Beam Scorch", "QXPSCRCH.PIE"),
    ]),
    ("BODY", [
        ("Skiff", "QBDSKIFF.PIE"),
        ("Bastion", "QBDBAST.PIE"),
        ("Colossus", "QBDCOLOS.PIE"),
        ("Leviathan", "QBDLEVI.PIE"),
        ("Cyborg Frame", "QBDCYFRM.PIE"),
        ("Kestrel Airframe", "QBDKSTRL.PIE"),
    ]),
    ("TRAIL", [
        ("Blue Jet Wash", "QJTBLUE.PIE"),
        ("Heat Shimmer", "QJTHEAT.PIE"),
    ]),
    ("PROPL", [
        ("Wheels Icon", "QPLWHLS.PIE"),
        ("Half-track Icon", "QPLHALF.PIE"),
        ("Treads Icon", "QPLTRDS.PIE"),
        ("Hover Icon", "QPLHOVR.PIE"),
        ("Cyborg Legs Icon", "QPLLEGS.PIE"),
        ("Lift Jets Icon", "QPLLIFT.PIE"),
        ("Wheels, light, left", "QPLWLLL.PIE"),
        ("Wheels, light, right", "QPLWLLR.PIE"),
        ("Wheels, medium, left", "QPLWLML.PIE"),
        ("Wheels, medium, right", "QPLWLMR.PIE"),
        ("Hover skirt, light", "qplhovsl.pie"),
        ("Hover skirt, medium", "qplhovsm.pie"),
        ("Cyborg legs", "QplLegs.Pie"),
    ]),
    ("STRUX", [
        ("Command Nexus", "QSTHQ.PIE"),
        ("Assembly Foundry", "QSTFACT.PIE"),
        ("Foundry Expansion", "QSTFACMD.PIE"),
        ("Cyborg Vat", "QSTCYVAT.PIE"),
        ("Aerodyne Works", "QSTVTOLF.PIE"),
        ("Fusion Generator", "QSTGEN.PIE"),
        ("Fusion Booster", "QSTGENMD.PIE"),
        ("Quarsite Extractor", "QSTXTRCT.PIE"),
        ("Research Institute", "QSTRSRCH.PIE"),
        ("Research Annex", "QSTRSMD.PIE"),
        ("Repair Bay", "QSTREPR.PIE"),
        ("Rearm Pad", "QSTREARM.PIE"),
        ("Duracrete Wall", "QSTWALL.PIE"),
        ("Duracrete Corner", "QSTCORNR.PIE"),
        ("Blast Gate", "QSTGATE.PIE"),
        ("Hardpoint", "QSTHARDP.PIE"),
        ("Flak Site", "QSTFLAK.PIE"),
        ("Gun Pit", "QSTPIT.PIE"),
        ("Sensor Pylon", "QSTPYLON.PIE"),
        ("Command Relay Post", "QSTRELAY.PIE"),
        ("Orbital Uplink", "QSTUPLNK.PIE"),
        ("Missile Silo", "QSTSILO.PIE"),
        ("Demolish Marker", "QSTDEMOL.PIE"),
    ]),
    ("MAT", [
        ("Paved Base, small", "QMTPAV2.PIE"),
        ("Paved Base, large", "QMTPAV3.PIE"),
        ("Gravel Base", "QMTGRVL.PIE"),
    ]),
    ("FEATUR", [
        ("Quarsite Vent", "QFTVENT.PIE"),
        ("Salvage Crate", "QFTCRATE.PIE"),
        ("Spirepine", "QFtPine.Pie"),
        ("Basalt Boulder", "QFTBOULD.PIE"),
        ("Burnt Tank Hull", "QFTHULL.PIE"),
        ("Abandoned Hauler", "QFTHAUL.PIE"),
        ("Ruined Habitat", "QFTRUIN.PIE"),
        ("Collapsed Spire", "QFTSPIRE.PIE"),
        ("Precursor Relic", "QFTRELIC.PIE"),
    ]),
    ("ICON", [
        ("Research Flask", "QICFLASK.PIE"),
        ("Research Gear", "QICGEAR.PIE"),
    ]),
]

SOUNDS = [
    ("Autocannon Shot", "qs_acann.wav"),
    ("Slug Gun Burst", "qs_slug.wav"),
    ("Mortar Thump", "qs_mortar.wav"),
    ("Howitzer Boom", "qs_howitz.wav"),
    ("Missile Launch", "qs_launch.wav"),
    ("Flak Pop", "qs_flak.wav"),
    ("Flame Roar", "qs_flame.wav"),
    ("Rocket Whoosh", "qs_rocket.wav"),
    ("Bomb Release", "qs_bombdrop.wav"),
    ("Rail Crack", "qs_rail.wav"),
    ("Beam Hum", "qs_beam.wav"),
    ("Small Explosion", "qs_explsm.wav"),
    ("Large Explosion", "qs_expllg.wav"),
    ("Fire Crackle", "qs_fire.wav"),
    ("Silence", "silence.wav"),
]


def gfx_files(kind):
    for k, entries in GRAPHICS:
        if k == kind:
            return [f for _, f in entries]
    raise KeyError(kind)


def bare(file):
    """The bare model name an item stores for a graphics file."""
    i = file.lower().find(".pie")
    return file[:i] if i >= 0 else file


# ------------------------------------------------------------------ weapons
def weapon(id_, name, **kw):
    p = {i: 0 for i in range(1, 35)}
    s = {i: "0" for i in range(1, 11)}
    s[8] = s[9] = "-1"
    p.update(kw.pop("P", {}))
    s.update(kw.pop("S", {}))
    w = {"id": id_, "name": name, "P": p, "S": s}
    w.update(kw)
    return w


WEAPONS = [
    weapon("ZNULLWEAPON", "*Null Weapon*", tech=0, rotates=False, ground=False),
    weapon("QW-AutoCannon", "Pulse Autocannon", tech=1, design=True, moving=True,
           facetarget=True, lights=True,
           P={1: 0, 2: 75, 3: 300, 4: 60, 5: 10, 6: 900, 7: 120, 8: 20, 9: 0,
              10: 5 * TILE, 11: 8 * TILE, 12: 70, 13: 55, 14: 45, 15: 10, 16: 1,
              17: 12, 18: 0, 20: 0, 21: 34, 22: 1, 26: 10, 30: 1800, 31: 0, 32: 3, 33: 0, 34: 100},
           S={1: "QTMPINTL", 2: "QTWACANN", 3: "QFXFLSM", 4: "QPRSLUG", 5: "QXPSMALL",
              6: "QXPDIRT", 7: "QXPWATER", 8: "qs_acann.wav", 9: "qs_explsm.wav"}),
    weapon("QW-Gatling", "Rotary Slug Gun", tech=1, design=True, moving=True, facetarget=True,
           P={1: 8, 2: 50, 3: 200, 4: 45, 5: 8, 6: 500, 7: 90, 8: 5,
              10: 4 * TILE, 11: 6 * TILE, 12: 60, 13: 40, 14: 60, 15: 15, 16: 1,
              17: 4, 21: 12, 22: 0, 26: 5, 30: 2200, 32: 2, 33: 0, 34: 80},
           S={1: "QTMPINTL", 2: "QTWSLUG", 3: "QFXFLSM", 4: "QPRSLUG", 5: "QXPSMALL",
              6: "QXPDIRT", 7: "QXPWATER", 8: "qs_slug.wav", 9: "qs_explsm.wav"}),
    weapon("QW-CybRifle", "Cyborg Slug Rifle", tech=1, design=True, moving=True, facetarget=True,
           P={1: 8, 2: 40, 3: 150, 4: 30, 5: 5, 6: 300, 7: 70, 8: 3,
              10: 4 * TILE, 11: 6 * TILE, 12: 65, 13: 45, 14: 50, 15: 20, 16: 1,
              17: 6, 21: 14, 22: 0, 26: 5, 30: 2200, 32: 2, 33: 0, 34: 70},
           S={1: "QTMSHLDR", 2: "QTWCYRFL", 3: "QFXFLSM", 4: "QPRSLUG", 5: "QXPSMALL",
              6: "QXPDIRT", 7: "QXPWATER", 8: "qs_slug.wav", 9: "qs_explsm.wav"}),
    weapon("QW-Mortar", "Arc Mortar", tech=1, design=True, facetarget=True, lights=True,
           P={1: 1, 2: 110, 3: 450, 4: 70, 5: 12, 6: 1400, 7: 110, 8: 40, 9: 3 * TILE,
              10: 9 * TILE, 11: 14 * TILE, 12: 45, 13: 35, 14: 80, 15: 0, 16: 1,
              17: 40, 21: 60, 22: 2, 23: 128, 24: 60, 25: 30, 26: 20, 30: 900, 31: 600,
              32: 4, 33: 1, 34: 120},
           S={1: "QTMRING", 2: "QTWMORTR", 3: "QFXFLLG", 4: "QPRSHELL", 5: "QXPMED",
              6: "QXPDIRT", 7: "QXPWATER", 8: "qs_mortar.wav", 9: "qs_expllg.wav"}),
    weapon("QW-Howitzer", "Siege Howitzer", tech=2, design=False, facetarget=True, lights=True,
           P={1: 7, 2: 250, 3: 900, 4: 150, 5: 20, 6: 4000, 7: 300, 8: 80, 9: 6 * TILE,
              10: 20 * TILE, 11: 36 * TILE, 12: 40, 13: 30, 14: 85, 15: 0, 16: 1,
              17: 120, 21: 180, 22: 2, 23: 192, 24: 70, 25: 90, 26: 30, 30: 700, 31: 1400,
              32: 5, 33: 1, 34: 160},
           S={1: "QTMRING", 2: "QTWHOWTZ", 3: "QFXFLLG", 4: "QPRSHELL", 5: "QXPLARGE",
              6: "QXPDIRT", 7: "QXPWATER", 8: "qs_howitz.wav", 9: "qs_expllg.wav"}),
    weapon("QW-LanceMissile", "Lance Missile", tech=2, design=True, facetarget=True, lights=True,
           P={1: 2, 2: 160, 3: 600, 4: 80, 5: 15, 6: 1200, 7: 100, 8: 10,
              10: 7 * TILE, 11: 11 * TILE, 12: 85, 13: 75, 14: 30, 15: 10, 16: 1,
              17: 15, 18: 2, 20: 60, 21: 110, 22: 1, 26: 10, 30: 1500, 32: 4, 33: 2, 34: 110},
           S={1: "QTMRING", 2: "QTWLANCE", 3: "QFXBLAST", 4: "QPRLANCE", 5: "QXPMED",
              6: "QXPDIRT", 7: "QXPWATER", 10: "QXPSMOKE", 8: "qs_launch.wav", 9: "qs_expllg.wav"}),
    weapon("QW-Skyburst", "Skyburst Flak", tech=2, design=True, ground=False, air=True,
           facetarget=True, lights=True,
           P={1: 10, 2: 130, 3: 500, 4: 70, 5: 12, 6: 1100, 7: 100, 8: 15,
              10: 8 * TILE, 11: 12 * TILE, 12: 60, 13: 50, 14: 85, 15: 5, 16: 1,
              17: 8, 18: 4, 20: 40, 21: 25, 22: 5, 23: 96, 24: 50, 25: 15, 26: 10, 30: 2000,
              32: 3, 33: 0, 34: 90},
           S={1: "QTMRING", 2: "QTWFLAK", 3: "QFXFLSM", 4: "QPRSLUG", 5: "QXPFLAK",
              6: "QXPFLAK", 7: "QXPWATER", 8: "qs_flak.wav", 9: "qs_explsm.wav"}),
    weapon("QW-Firebrand", "Firebrand Projector", tech=1, design=True, moving=True, thermal=True,
           facecam=True, lights=True,
           P={1: 6, 2: 90, 3: 350, 4: 60, 5: 10, 6: 800, 7: 100, 8: 0,
              10: 2 * TILE, 11: 3 * TILE, 12: 90, 13: 80, 14: 20, 15: 10, 16: 1,
              17: 30, 21: 20, 22: 4, 26: 10, 27: 60, 28: 96, 29: 8, 30: 600, 32: 0, 33: 0, 34: 100},
           S={1: "QTMPINTL", 2: "QTWFLAME", 3: "QFXGLOW", 5: "QXPFIRE", 6: "QXPFIRE",
              7: "QXPWATER", 8: "qs_flame.wav", 9: "qs_fire.wav"}),
    weapon("QW-TalonPod", "Talon Rocket Pod", tech=2, design=True, facetarget=True, lights=True,
           P={1: 3, 2: 140, 3: 500, 4: 60, 5: 10, 6: 700, 7: 80, 8: 5,
              10: 5 * TILE, 11: 8 * TILE, 12: 80, 13: 70, 14: 10, 15: 60, 16: 1,
              17: 5, 18: 4, 19: 2, 20: 30, 21: 50, 22: 1, 26: 10, 30: 1700, 32: 3, 33: 2, 34: 90},
           S={1: "QTMHARDP", 2: "QTWTALON", 3: "QFXBLAST", 4: "QPRTALON", 5: "QXPMED",
              6: "QXPDIRT", 7: "QXPWATER", 10: "QXPSMOKE", 8: "qs_rocket.wav", 9: "qs_expllg.wav"}),
    weapon("QW-Seismic", "Seismic Charge", tech=3, design=True, thermal=False, lights=True,
           P={1: 14, 2: 200, 3: 700, 4: 90, 5: 15, 6: 1600, 7: 120,
              10: 1 * TILE, 11: 2 * TILE, 12: 90, 13: 90, 14: 0, 15: 90, 16: 2,
              17: 20, 19: 1, 21: 200, 22: 3, 23: 256, 24: 90, 25: -1, 26: 30, 30: 400,
              32: 6, 33: 0, 34: 200},
           S={1: "QTMHARDP", 2: "QTWBOMB", 4: "QPRBOMB", 5: "QXPLARGE", 6: "QXPLARGE",
              7: "QXPWATER", 8: "qs_bombdrop.wav", 9: "qs_expllg.wav"}),
    weapon("QW-Command", "Command Link", tech=1, design=False, rotates=True,
           P={1: 15, 2: 100, 3: 400, 4: 50, 5: 10, 6: 400, 7: 100,
              10: 8 * TILE, 11: 12 * TILE, 14: 90, 15: 90},
           S={1: "QTMMAST", 2: "QTWCMND"}),
    weapon("QW-RailLance", "Rail Lance", tech=3, design=True, facetarget=True, lights=True,
           P={1: 5, 2: 300, 3: 1100, 4: 120, 5: 25, 6: 2500, 7: 200, 8: 60, 9: 0,
              10: 10 * TILE, 11: 15 * TILE, 12: 90, 13: 80, 14: 30, 15: 10, 16: 1,
              17: 50, 21: 320, 22: 1, 26: 10, 30: 4000, 32: 2, 33: 0, 34: 130},
           S={1: "QTMRING", 2: "QTWRAIL", 3: "QFXGLOW", 4: "QPRDART", 5: "QXPMED",
              6: "QXPDIRT", 7: "QXPWATER", 8: "qs_rail.wav", 9: "qs_expllg.wav"}),
    weapon("QW-PhotonBeam", "Photon Beam", tech=3, design=True, thermal=True, moving=True,
           facecam=True, lights=True,
           P={1: 4, 2: 280, 3: 1000, 4: 100, 5: 20, 6: 1800, 7: 160, 8: 0,
              10: 8 * TILE, 11: 12 * TILE, 12: 95, 13: 85, 14: 40, 15: 15, 16: 1,
              17: 20, 21: 140, 22: 3, 26: 5, 30: 10000, 32: 0, 33: 0, 34: 100},
           S={1: "QTMRING", 2: "QTWBEAM", 3: "QFXGLOW", 5: "QXPSCRCH", 6: "QXPSCRCH",
              7: "QXPWATER", 8: "qs_beam.wav", 9: "qs_explsm.wav"}),
]

# ------------------------------------------------------------------ commanders
BRAINS = [
    {"id": "ZNULLBRAIN", "name": "*Null Commander*", "tech": 0, "cost": 0, "build": 0,
     "weight": 0, "weapon": "ZNULLWEAPON"},
    {"id": "QC-Overseer", "name": "Overseer Command Turret", "tech": 2, "cost": 250,
     "build": 900, "weight": 1000, "weapon": "QW-Command"},
    {"id": "QC-Warden", "name": "Warden Tactical Relay", "tech": 3, "cost": 400,
     "build": 1300, "weight": 1400, "weapon": "QW-Command"},
]


# ------------------------------------------------------------------ systems
def system(id_, name, turret, mount, design=False, tech=1, **parms):
    p = {i: 0 for i in range(1, 10)}
    p.update(parms.get("P", {}))
    return {"id": id_, "name": name, "turret": turret, "mount": mount,
            "design": design, "tech": tech, "P": p}


SENSORS = [
    system("ZNULLSENSOR", "*Null Sensor*", "0", "0", tech=0),
    system("QS-Internal", "Standard Sensor Suite", "0", "0",
           P={1: 0, 2: 0, 3: 0, 4: 10, 5: 2, 6: 0, 7: 20, 8: 10 * TILE, 9: 100}),
    system("QS-Spotter", "Spotter Mast", "QTSSPOT", "QTMMAST", design=True,
           P={1: 1, 2: 60, 3: 300, 4: 30, 5: 5, 6: 300, 7: 60, 8: 14 * TILE, 9: 200}),
    system("QS-Counter", "Counterfire Array", "QTSCOUNT", "QTMMAST", design=True, tech=2,
           P={1: 2, 2: 120, 3: 500, 4: 40, 5: 8, 6: 450, 7: 80, 8: 18 * TILE, 9: 250}),
    system("QS-Skywatch", "Skywatch Radar", "QTSSKY", "QTMMAST", design=True, tech=2,
           P={1: 3, 2: 110, 3: 450, 4: 40, 5: 8, 6: 400, 7: 70, 8: 16 * TILE, 9: 250}),
    system("QS-SkyCounter", "Sky Counterfire Radar", "QTSSKY", "QTMMAST", design=True, tech=3,
           P={1: 4, 2: 150, 3: 600, 4: 45, 5: 8, 6: 500, 7: 80, 8: 18 * TILE, 9: 300}),
    system("QS-Panorama", "Panorama Array", "QTSPANO", "QTMMAST", design=True, tech=3,
           P={1: 5, 2: 220, 3: 800, 4: 60, 5: 12, 6: 700, 7: 100, 8: 24 * TILE, 9: 400}),
]

ECMS = [
    system("ZNULLECM", "*Null ECM*", "0", "0", tech=0),
    system("QE-Scrambler", "Scrambler Core", "0", "0",
           P={1: 0, 2: 40, 3: 200, 4: 10, 5: 2, 6: 100, 7: 20, 9: 50}),
    system("QE-Veil", "Veil Jammer Turret", "QTEVEIL", "QTMMAST", design=True, tech=2,
           P={1: 1, 2: 150, 3: 600, 4: 40, 5: 8, 6: 500, 7: 80, 9: 200}),
]

REPAIRS = [
    system("ZNULLREPAIR", "*Null Repair*", "0", "0", tech=0),
    system("QR-Nanite", "Nanite Self-Repair", "0", "0",
           P={1: 0, 2: 60, 3: 250, 4: 10, 5: 2, 6: 100, 7: 20, 8: 5, 9: 100}),
    system("QR-Mender", "Mender Turret", "QTRMEND", "QTMPINTL", design=True,
           P={1: 1, 2: 100, 3: 400, 4: 40, 5: 8, 6: 400, 7: 70, 8: 20, 9: 300}),
]

TRUCKS = [
    system("ZNULLCONSTRUCT", "*Null Construction*", "0", "0", tech=0),
    system("QT-Fabricator", "Fabricator Arm", "QTTFAB", "QTMPINTL", design=True,
           P={2: 20, 3: 200, 4: 30, 5: 5, 6: 300, 7: 60, 8: 8}),
    system("QT-CybFabricator", "Cyborg Fabricator Kit", "QTTCYFAB", "QTMSHLDR", design=False,
           P={2: 15, 3: 150, 4: 20, 5: 3, 6: 150, 7: 40, 8: 6}),
]


# ------------------------------------------------------------------ chassis
def body(id_, name, model, size, design=True, tech=1, trail="0", **kw):
    p = {i: 0 for i in range(1, 11)}
    p.update(kw.get("P", {}))
    p[1] = size
    return {"id": id_, "name": name, "model": model, "trail": trail, "design": design,
            "tech": tech, "P": p}


BODIES = [
    body("ZNULLBODY", "*Null Body*", "0", 0, design=False, tech=0),
    body("QB-Skiff", "Skiff", "QBDSKIFF", 0,
         P={2: 40, 3: 250, 4: 80, 5: 10, 6: 1200, 7: 180, 8: 900, 9: 8, 10: 5}),
    body("QB-Bastion", "Bastion", "QBDBAST", 1,
         P={2: 80, 3: 450, 4: 160, 5: 20, 6: 2600, 7: 380, 8: 1600, 9: 14, 10: 10}),
    body("QB-Colossus", "Colossus", "QBDCOLOS", 2, tech=2,
         P={2: 140, 3: 700, 4: 260, 5: 30, 6: 4400, 7: 650, 8: 2600, 9: 22, 10: 16}),
    body("QB-Leviathan", "Leviathan", "QBDLEVI", 3, tech=3,
         P={2: 240, 3: 1100, 4: 400, 5: 40, 6: 7000, 7: 1100, 8: 4200, 9: 32, 10: 24}),
    body("QB-CybFrame", "Cyborg Frame", "QBDCYFRM", 0, design=False,
         P={2: 30, 3: 200, 4: 60, 5: 5, 6: 300, 7: 150, 8: 500, 9: 6, 10: 6}),
    body("QB-Kestrel", "Kestrel Airframe", "QBDKSTRL", 0, tech=2, trail="QJTBLUE",
         P={2: 70, 3: 400, 4: 90, 5: 10, 6: 900, 7: 200, 8: 1400, 9: 6, 10: 6}),
]


# ------------------------------------------------------------------ propulsions
def prop(id_, name, ptype, model, gfx=(), design=True, tech=1, **kw):
    p = {i: 0 for i in range(1, 9)}
    p.update(kw.get("P", {}))
    p[1] = ptype
    return {"id": id_, "name": name, "model": model, "design": design, "tech": tech,
            "gfx": list(gfx), "P": p}


GROUND_BODIES = ["QB-Skiff", "QB-Bastion", "QB-Colossus", "QB-Leviathan"]

PROPS = [
    prop("ZNULLPROP", "*Null Propulsion*", 0, "0", design=False, tech=0),
    prop("QP-Wheels", "Wheels", 1, "QPLWHLS",
         gfx=[("QB-Skiff", "QPLWLLL", "QPLWLLR"), ("QB-Bastion", "QPLWLML", "QPLWLMR"),
              ("QB-Colossus", "QPLWLML", "QPLWLMR"), ("QB-Leviathan", "QPLWLML", "QPLWLMR")],
         P={2: 50, 3: 50, 4: 20, 5: 2, 6: 60, 7: 60, 8: 900}),
    prop("QP-HalfTrack", "Half-tracks", 2, "QPLHALF",
         gfx=[("QB-Skiff", "QPLWLLL", "0"), ("QB-Bastion", "QPLWLML", "0"),
              ("QB-Colossus", "QPLWLML", "0"), ("QB-Leviathan", "QPLWLML", "0")],
         P={2: 75, 3: 75, 4: 30, 5: 3, 6: 90, 7: 90, 8: 750}),
    prop("QP-Treads", "Treads", 3, "QPLTRDS", tech=2,
         gfx=[("QB-Skiff", "QPLWLLL", "QPLWLLR"), ("QB-Bastion", "QPLWLML", "QPLWLMR"),
              ("QB-Colossus", "QPLWLML", "QPLWLMR"), ("QB-Leviathan", "QPLWLML", "QPLWLMR")],
         P={2: 125, 3: 125, 4: 50, 5: 4, 6: 140, 7: 140, 8: 600}),
    prop("QP-Hover", "Hover Skirts", 5, "QPLHOVR", tech=2,
         gfx=[("QB-Skiff", "qplhovsl", "qplhovsl"), ("QB-Bastion", "qplhovsm", "qplhovsm"),
              ("QB-Colossus", "qplhovsm", "qplhovsm"), ("QB-Leviathan", "qplhovsm", "qplhovsm")],
         P={2: 90, 3: 90, 4: 20, 5: 3, 6: 50, 7: 50, 8: 1300}),
    prop("QP-Legs", "Cyborg Legs", 0, "QPLLEGS", design=False,
         gfx=[("QB-CybFrame", "QplLegs", "QplLegs")],
         P={2: 40, 3: 40, 4: 20, 5: 2, 6: 50, 7: 80, 8: 450}),
    prop("QP-Lift", "Lift Jets", 8, "QPLLIFT", tech=2,
         gfx=[("QB-Kestrel", "0", "QJTBLUE"), ("QB-Skiff", "0", "QJTHEAT"),
              ("QB-Bastion", "0", "QJTHEAT")],
         P={2: 150, 3: 150, 4: 20, 5: 4, 6: 60, 7: 60, 8: 2400}),
]


# ------------------------------------------------------------------ unit templates
def unit(id_, name, utype, side, bod, prp, tag, turret, sensor="QS-Internal",
         ecm="ZNULLECM", repair="ZNULLREPAIR", set_=None):
    return {"id": id_, "name": name, "type": utype, "side": side, "body": bod, "prop": prp,
            "sensor": sensor, "ecm": ecm, "repair": repair, "tag": tag, "turret": turret,
            "set": set_ or {}}


UNITS = [
    unit("ZNULLDESIGN", "*Null Design*", 1, 5, "ZNULLBODY", "ZNULLPROP", "{NA}", "0",
         sensor="ZNULLSENSOR"),
    unit("QU-Scout", "Autocannon Skiff", 1, 5, "QB-Skiff", "QP-Wheels", "{Wp}", "QW-AutoCannon",
         set_={"sensor": "QS-Internal", "body": "QB-Skiff"}),
    unit("QU-Gunner", "Slug Gun Skiff", 1, 5, "QB-Skiff", "QP-HalfTrack", "{Wp}", "QW-Gatling"),
    unit("QU-Torch", "Firebrand Skiff", 1, 5, "QB-Skiff", "QP-Wheels", "{Wp}", "QW-Firebrand"),
    unit("QU-Truck", "Fabricator Half-track", 1, 5, "QB-Bastion", "QP-HalfTrack", "{Tk}",
         "QT-Fabricator"),
    unit("QU-Spotter", "Spotter Half-track", 1, 5, "QB-Bastion", "QP-HalfTrack", "{Sr}",
         "QS-Spotter"),
    unit("QU-Mender", "Mender Hover", 1, 5, "QB-Bastion", "QP-Hover", "{Rp}", "QR-Mender",
         repair="QR-Nanite"),
    unit("QU-Jammer", "Veil Jammer Treads", 1, 5, "QB-Bastion", "QP-Treads", "{EC}", "QE-Veil",
         ecm="QE-Scrambler"),
    unit("QU-Overseer", "Overseer Colossus", 1, 5, "QB-Colossus", "QP-Treads", "{Cr}",
         "QC-Overseer"),
    unit("QU-Lancer", "Lance Colossus", 1, 6, "QB-Colossus", "QP-Treads", "{Wp}",
         "QW-LanceMissile", repair="QR-Nanite"),
    unit("QU-Mortar", "Arc Mortar Bastion", 1, 6, "QB-Bastion", "QP-Wheels", "{Wp}", "QW-Mortar"),
    unit("QU-CybGunner", "Slug Rifle Cyborg", 2, 5, "QB-CybFrame", "QP-Legs", "{Wp}",
         "QW-CybRifle", set_={"body": "QB-CybFrame", "prop": "QP-Legs"}),
    unit("QU-CybEngineer", "Cyborg Engineer", 2, 5, "QB-CybFrame", "QP-Legs", "{Tk}",
         "QT-CybFabricator"),
    unit("QU-Striker", "Talon Kestrel", 1, 5, "QB-Kestrel", "QP-Lift", "{Wp}", "QW-TalonPod",
         set_={"body": "QB-Kestrel", "prop": "QP-Lift"}),
    unit("QU-Quaker", "Seismic Kestrel", 1, 6, "QB-Kestrel", "QP-Lift", "{Wp}", "QW-Seismic"),
]


# ------------------------------------------------------------------ structures
def strux(id_, name, stype, model, w=1, h=1, tech=1, **kw):
    p = {i: 0 for i in range(1, 17)}
    p.update({1: stype, 2: 0, 3: 100, 4: 500, 5: w, 6: h, 7: 1, 8: 1, 9: 2, 10: 10,
              11: 1000, 12: 0, 13: 0, 14: 0, 15: 100})
    p.update(kw.pop("P", {}))
    x = {"id": id_, "name": name, "model": model, "tech": tech, "P": p}
    x.update(kw)
    return x


STRUX = [
    strux("A0ADemolishStructure", "*Demolish Structure*", -1, "QSTDEMOL", tech=0,
          P={3: 1, 4: 1, 9: 0, 10: 0, 11: 10, 15: 0}),
    strux("QX-HQ", "Command Nexus", 8, "QSTHQ", 2, 2, mat="QMTPAV2", func="QF-HQLogistics",
          P={2: 1, 3: 400, 4: 1500, 7: 2, 8: 2, 10: 20, 11: 3000, 15: 300}),
    strux("QX-Factory", "Assembly Foundry", 14, "QSTFACT", 3, 3, mat="QMTPAV3",
          func="QF-Foundry", P={2: 5, 3: 250, 4: 1200, 7: 2, 8: 3, 10: 15, 11: 2500, 15: 200}),
    strux("QX-FactoryMod", "Foundry Expansion", 15, "QSTFACMD", 3, 3,
          P={3: 150, 4: 800, 10: 15, 11: 1200}),
    strux("QX-CybFactory", "Cyborg Vat", 16, "QSTCYVAT", 1, 2, mat="QMTPAV2",
          func="QF-CyborgVat", P={2: 5, 3: 200, 4: 900, 10: 12, 11: 1800}),
    strux("QX-VtolFactory", "Aerodyne Works", 17, "QSTVTOLF", 3, 3, tech=2, mat="QMTPAV3",
          func="QF-Aerodyne", P={2: 5, 3: 300, 4: 1400, 10: 15, 11: 2400}),
    strux("QX-Generator", "Fusion Generator", 6, "QSTGEN", 2, 2, mat="QMTPAV2",
          func="QF-Generator", P={3: 200, 4: 1000, 10: 15, 11: 2200}),
    strux("QX-PowerMod", "Fusion Booster", 7, "QSTGENMD", 2, 2,
          P={3: 120, 4: 600, 10: 15, 11: 1000}),
    strux("QX-Extractor", "Quarsite Extractor", 5, "QSTXTRCT", mat="QMTGRVL",
          func="QF-Extractor", P={3: 50, 4: 400, 10: 10, 11: 900}),
    strux("QX-Research", "Research Institute", 12, "QSTRSRCH", 2, 2, mat="QMTPAV2",
          func="QF-Research", P={2: 5, 3: 150, 4: 1000, 10: 12, 11: 1800}),
    strux("QX-ResearchMod", "Research Annex", 13, "QSTRSMD", 2, 2,
          P={3: 120, 4: 700, 10: 12, 11: 900}),
    strux("QX-RepairBay", "Repair Bay", 19, "QSTREPR", mat="QMTGRVL", func="QF-RepairBay",
          P={3: 120, 4: 700, 10: 12, 11: 1200}),
    strux("QX-RearmPad", "Rearm Pad", 18, "QSTREARM", tech=2, mat="QMTGRVL",
          func="QF-RearmPad", P={3: 100, 4: 500, 10: 10, 11: 900}),
    strux("QX-Wall", "Duracrete Wall", 1, "QSTWALL", func="QF-WallSegment",
          P={3: 20, 4: 150, 9: 2, 10: 40, 11: 1400, 15: 0}),
    strux("QX-WallCorner", "Duracrete Corner", 2, "QSTCORNR",
          P={3: 20, 4: 150, 9: 2, 10: 40, 11: 1400, 15: 0}),
    strux("QX-Gate", "Blast Gate", 0, "QSTGATE", P={3: 40, 4: 250, 10: 30, 11: 1000}),
    strux("QX-Hardpoint", "Autocannon Hardpoint", 3, "QSTHARDP", tag="{Wp}",
          turret="QW-AutoCannon", P={3: 120, 4: 600, 9: 3, 10: 30, 11: 1600, 13: 1}),
    strux("QX-FlakSite", "Skyburst Flak Site", 3, "QSTFLAK", 2, 2, tech=2, tag="{Wp}",
          turret="QW-Skyburst", P={3: 160, 4: 700, 9: 2, 10: 20, 11: 1300, 13: 1}),
    strux("QX-GunPit", "Siege Howitzer Pit", 3, "QSTPIT", 2, 2, tech=2, tag="{Wp}",
          turret="QW-Howitzer", P={3: 300, 4: 1200, 9: 2, 10: 25, 11: 2000, 13: 1}),
    strux("QX-SensorPylon", "Sensor Pylon", 3, "QSTPYLON", tag="{Sr}", turret="QS-Spotter",
          P={3: 80, 4: 400, 9: 1, 10: 10, 11: 800}),
    strux("QX-JammerPylon", "Veil Jammer Pylon", 3, "QSTPYLON", tech=2, tag="{EC}",
          turret="QE-Veil", P={3: 120, 4: 500, 9: 1, 10: 10, 11: 800}),
    strux("QX-Relay", "Command Relay Post", 9, "QSTRELAY", tech=2, mat="QMTPAV2",
          P={2: 1, 3: 200, 4: 900, 10: 15, 11: 1500}),
    strux("QX-Uplink", "Orbital Uplink", 10, "QSTUPLNK", 2, 2, tech=3, mat="QMTPAV2",
          P={2: 1, 3: 600, 4: 2500, 10: 20, 11: 3000}),
    strux("QX-Silo", "Missile Silo", 4, "QSTSILO", 2, 2, tech=3, mat="QMTPAV2",
          P={2: 1, 3: 500, 4: 2000, 9: 3, 10: 30, 11: 3000}),
]


# ------------------------------------------------------------------ features
def feature(id_, name, ftype, model, w=1, h=1, armour=5, dur=100, **kw):
    x = {"id": id_, "name": name, "model": model,
         "P": {1: ftype, 2: w, 3: h, 4: armour, 5: dur}}
    x.update(kw)
    return x


FEATURES = [
    feature("QM-Vent", "Quarsite Vent", 2, "QFTVENT", armour=0, dur=0, indestructible=True),
    feature("QM-Crate", "Salvage Crate", 1, "QFTCRATE", dur=10),
    feature("QM-Spirepine", "Spirepine", 3, "QFtPine", armour=2, dur=40, obstacle=True),
    feature("QM-Boulder", "Basalt Boulder", 4, "QFTBOULD", 2, 1, armour=40, dur=2000,
            obstacle=True, indestructible=True),
    feature("QM-Hull", "Burnt Tank Hull", 5, "QFTHULL", armour=20, dur=500, obstacle=True),
    feature("QM-Hauler", "Abandoned Hauler", 6, "QFTHAUL", armour=10, dur=300, obstacle=True),
    feature("QM-Ruin", "Ruined Habitat", 7, "QFTRUIN", 2, 2, armour=15, dur=800,
            obstacle=True, misc=True),
    feature("QM-Spire", "Collapsed Spire", 8, "QFTSPIRE", 3, 3, armour=30, dur=3000,
            obstacle=True, misc=True),
    feature("QM-Relic", "Precursor Relic", 0, "QFTRELIC", armour=0, dur=0),
]


# ------------------------------------------------------------------ functions
FUNC_TYPES = {  # type: number of values
    1: 1, 2: 6, 3: 1, 4: 2, 5: 1, 6: 1, 7: 1, 8: 1, 9: 1, 10: 4, 11: 1, 12: 1, 13: 2,
    14: 3, 15: 6, 16: 1, 17: 1, 18: 2, 19: 1, 20: 8,
}

FUNCS = [
    {"id": "QF-Extractor", "type": 1, "values": ["1"]},
    {"id": "QF-Generator", "type": 2, "values": ["0", "4", "0", "0", "0", "0"]},
    {"id": "QF-Research", "type": 3, "values": ["14"]},
    {"id": "QF-HQLogistics", "type": 4, "values": ["0", "5"]},
    {"id": "QF-Foundry", "type": 4, "values": ["0", "10"]},
    {"id": "QF-CyborgVat", "type": 4, "values": ["0", "10"]},
    {"id": "QF-Aerodyne", "type": 4, "values": ["0", "10"]},
    {"id": "QF-RepairBay", "type": 5, "values": ["50"]},
    {"id": "QF-RearmPad", "type": 6, "values": ["8"]},
    {"id": "QF-WallSegment", "type": 7, "values": ["QX-WallCorner"]},
    {"id": "QF-PowerBoost", "type": 8, "values": ["25"]},
    {"id": "QF-ResearchBoost", "type": 9, "values": ["30"]},
    {"id": "QF-FoundryBoost", "type": 10, "values": ["1", "1", "1", "25"]},
    {"id": "QF-RepairBayBoost", "type": 11, "values": ["30"]},
    {"id": "QF-RearmBoost", "type": 12, "values": ["30"]},
    {"id": "QF-WallBoost", "type": 13, "values": ["25", "25"]},
    {"id": "QF-StructBoost", "type": 14, "values": ["20", "20", "10"]},
    {"id": "QF-ChassisBoost", "type": 15, "values": ["1", "1", "5", "10", "10", "10"]},
    {"id": "QF-FabricatorBoost", "type": 16, "values": ["25"]},
    {"id": "QF-MenderBoost", "type": 17, "values": ["25"]},
    {"id": "QF-SensorBoost", "type": 18, "values": ["0", "20"]},
    {"id": "QF-VeilBoost", "type": 19, "values": ["25"]},
    {"id": "QF-SlugBoost", "type": 20, "values": ["8", "10", "5", "5", "15", "0", "0", "0"]},
    {"id": "QF-CannonBoost", "type": 20, "values": ["0", "10", "5", "5", "20", "0", "0", "0"]},
]


# ------------------------------------------------------------------ research
ICON = {
    "cyborg": "IMAGE_RES_CYBORGTECH", "droid": "IMAGE_RES_DROIDTECH",
    "acc": "IMAGE_RES_GRPACC", "dam": "IMAGE_RES_GRPDAM", "rof": "IMAGE_RES_GRPROF",
    "rep": "IMAGE_RES_GRPREP", "upg": "IMAGE_RES_GRPUPG", "comp": "IMAGE_RES_COMPUTERTECH",
    "def": "IMAGE_RES_DEFENCE", "power": "IMAGE_RES_POWERTECH",
    "struct": "IMAGE_RES_STRUCTURETECH", "sys": "IMAGE_RES_SYSTEMTECH",
    "weapon": "IMAGE_RES_WEAPONTECH",
}


def topic(id_, name, points, icons, shown, **kw):
    t = {"id": id_, "name": name, "points": points,
         "icons": (ICON[icons[0]], ICON[icons[1]]), "shown": shown}
    t.update(kw)
    return t


TOPICS = [
    topic("QRS-Refining", "Quarsite Refining", 600, ("power", "struct"), ("{Sx}", "QX-Generator"),
          start=True, auto=5, major=True, msg="QMSG-Refining",
          results=[("{Sx}", "QX-Generator", "0"), ("{Sx}", "QX-Extractor", "0")]),
    topic("QRS-Engineering", "Field Engineering", 600, ("struct", "droid"),
          ("{Tk}", "QT-Fabricator"), start=True, auto=5, major=True, msg="QMSG-Engineering",
          results=[("{Tk}", "QT-Fabricator", "0"), ("{Sx}", "QX-Research", "0")]),
    topic("QRS-Alloys", "Composite Alloys", 1200, ("droid", "upg"), ("{By}", "QB-Bastion"),
          auto=4, pre=["QRS-Engineering"],
          results=[("{By}", "QB-Bastion", "0"), ("F", "QF-ChassisBoost")]),
    topic("QRS-Autocannon", "Pulse Autocannon", 1000, ("weapon", "dam"),
          ("{Wp}", "QW-AutoCannon"), auto=4, pre=["QRS-Engineering"], major=True,
          msg="QMSG-Autocannon",
          results=[("{Sx}", "QX-Hardpoint", "0"), ("F", "QF-CannonBoost")]),
    topic("QRS-Annex", "Research Annex", 1400, ("struct", "comp"), ("{Sx}", "QX-ResearchMod"),
          auto=3, pre=["QRS-Engineering"], spre=["QX-Research"],
          results=[("{Sx}", "QX-ResearchMod", "0"), ("F", "QF-ResearchBoost")]),
    topic("QRS-Slugs", "Rotary Slug Gun", 1600, ("weapon", "rof"), ("{Wp}", "QW-Gatling"),
          auto=3, pre=["QRS-Autocannon"],
          results=[("{Wp}", "QW-Gatling", "0"), ("F", "QF-SlugBoost")]),
    topic("QRS-Foundry", "Automated Assembly", 1800, ("struct", "upg"),
          ("{Sx}", "QX-FactoryMod"), auto=2, pre=["QRS-Alloys"],
          results=[("{Sx}", "QX-FactoryMod", "0"), ("F", "QF-FoundryBoost"),
                   ("F", "QF-FabricatorBoost")]),
    topic("QRS-Defences", "Hardened Walls", 1500, ("def", "struct"), ("{Sx}", "QX-Wall"),
          auto=2, pre=["QRS-Engineering"],
          results=[("{Sx}", "QX-Wall", "0"), ("{Sx}", "QX-Gate", "0"), ("F", "QF-WallBoost")]),
    topic("QRS-Bracing", "Structural Bracing", 2200, ("struct", "upg"), ("{NA}", ""),
          models=("QICGEAR.PIE", "QICFLASK.PIE"), auto=1, pre=["QRS-Defences"],
          results=[("F", "QF-StructBoost")]),
    topic("QRS-Mortar", "Arc Mortar", 2000, ("weapon", "dam"), ("{Wp}", "QW-Mortar"),
          pre=["QRS-Autocannon"], spre=["QX-Research"], major=True, msg="QMSG-Mortar",
          results=[("{Wp}", "QW-Mortar", "0"), ("{Sr}", "QS-Spotter", "0")]),
    topic("QRS-Firebrand", "Firebrand Projector", 2000, ("weapon", "dam"),
          ("{Wp}", "QW-Firebrand"), pre=["QRS-Slugs"],
          results=[("{Wp}", "QW-Firebrand", "0")]),
    topic("QRS-Power", "Fusion Boost", 2400, ("power", "upg"), ("{Sx}", "QX-PowerMod"),
          pre=["QRS-Refining"],
          results=[("{Sx}", "QX-PowerMod", "0"), ("F", "QF-PowerBoost")]),
    topic("QRS-Repair", "Field Repair", 2200, ("sys", "rep"), ("{Rp}", "QR-Mender"),
          pre=["QRS-Engineering"], major=True, msg="QMSG-Repair",
          results=[("{Rp}", "QR-Mender", "0"), ("{Sx}", "QX-RepairBay", "0"),
                   ("F", "QF-RepairBayBoost"), ("F", "QF-MenderBoost")]),
    topic("QRS-Cyborgs", "Cyborg Grafting", 2600, ("cyborg", "droid"),
          ("{Sx}", "QX-CybFactory"), pre=["QRS-Slugs", "QRS-Alloys"], major=True,
          msg="QMSG-Cyborgs",
          results=[("{Sx}", "QX-CybFactory", "0")]),
    topic("QRS-Counterfire", "Counterfire Tracking", 2800, ("sys", "acc"),
          ("{Sr}", "QS-Counter"), pre=["QRS-Mortar"],
          results=[("{Sr}", "QS-Counter", "0"), ("{Sx}", "QX-SensorPylon", "0")]),
    topic("QRS-Treads", "Heavy Treads", 3000, ("droid", "upg"), ("{Pr}", "QP-Treads"),
          pre=["QRS-Alloys"],
          results=[("{Pr}", "QP-Treads", "0"), ("{By}", "QB-Colossus", "0")]),
    topic("QRS-Hover", "Hover Skirts", 3000, ("droid", "upg"), ("{Pr}", "QP-Hover"),
          pre=["QRS-Alloys"], results=[("{Pr}", "QP-Hover", "0")]),
    topic("QRS-Lance", "Lance Missile", 3600, ("weapon", "acc"), ("{Wp}", "QW-LanceMissile"),
          pre=["QRS-Slugs", "QRS-Treads"], major=True, msg="QMSG-Lance",
          results=[("{Wp}", "QW-LanceMissile", "QW-AutoCannon")]),
    topic("QRS-Howitzer", "Siege Artillery", 4000, ("weapon", "def"), ("{Sx}", "QX-GunPit"),
          pre=["QRS-Counterfire"], results=[("{Sx}", "QX-GunPit", "0")]),
    topic("QRS-Veil", "Veil Jamming", 3600, ("sys", "comp"), ("{EC}", "QE-Veil"),
          pre=["QRS-Counterfire"], noshare=True,
          results=[("{EC}", "QE-Veil", "0"), ("{Sx}", "QX-JammerPylon", "0"),
                   ("F", "QF-VeilBoost")]),
    topic("QRS-Signals", "Signal Amplification", 3400, ("sys", "upg"), ("{Sr}", "QS-Skywatch"),
          pre=["QRS-Counterfire"],
          results=[("F", "QF-SensorBoost")]),
    topic("QRS-Command", "Command Protocols", 4200, ("comp", "sys"), ("{Cr}", "QC-Overseer"),
          pre=["QRS-Veil"], major=True, msg="QMSG-Command",
          results=[("{Cr}", "QC-Overseer", "0"), ("{Sx}", "QX-Relay", "0")]),
    topic("QRS-Aerodyne", "Aerodynamics", 4200, ("droid", "struct"), ("{Sx}", "QX-VtolFactory"),
          pre=["QRS-Hover"], major=True, msg="QMSG-Aerodyne",
          results=[("{Sx}", "QX-VtolFactory", "0"), ("{Sx}", "QX-RearmPad", "0"),
                   ("{Pr}", "QP-Lift", "0"), ("{By}", "QB-Kestrel", "0"),
                   ("F", "QF-RearmBoost")]),
    topic("QRS-Skyburst", "Skyburst Flak", 4400, ("weapon", "def"), ("{Wp}", "QW-Skyburst"),
          pre=["QRS-Aerodyne", "QRS-Signals"],
          results=[("{Wp}", "QW-Skyburst", "0"), ("{Sx}", "QX-FlakSite", "0"),
                   ("{Sr}", "QS-Skywatch", "0")]),
    topic("QRS-Talon", "Talon Rocket Pods", 4600, ("weapon", "rof"), ("{Wp}", "QW-TalonPod"),
          pre=["QRS-Aerodyne", "QRS-Lance"],
          results=[("{Wp}", "QW-TalonPod", "0")]),
    topic("QRS-Colossus", "Leviathan Hull", 5200, ("droid", "upg"), ("{By}", "QB-Leviathan"),
          tech=3, pre=["QRS-Treads", "QRS-Foundry"],
          results=[("{By}", "QB-Leviathan", "0")]),
    topic("QRS-Seismic", "Seismic Charges", 5600, ("weapon", "dam"), ("{Wp}", "QW-Seismic"),
          tech=3, pre=["QRS-Talon"], results=[("{Wp}", "QW-Seismic", "0")]),
    topic("QRS-Rail", "Rail Lance", 6000, ("weapon", "acc"), ("{Wp}", "QW-RailLance"),
          tech=3, pre=["QRS-Lance", "QRS-Colossus"], major=True, msg="QMSG-Rail",
          results=[("{Wp}", "QW-RailLance", "0"), ("{Sx}", "", "QX-Hardpoint")]),
    topic("QRS-Beam", "Photon Beam", 6400, ("weapon", "dam"), ("{Wp}", "QW-PhotonBeam"),
          tech=3, pre=["QRS-Rail", "QRS-Firebrand"],
          results=[("{Wp}", "QW-PhotonBeam", "0")]),
    topic("QRS-Panorama", "Panorama Array", 6000, ("sys", "comp"), ("{Sr}", "QS-Panorama"),
          tech=3, pre=["QRS-Skyburst"], spre=["QX-Relay"],
          results=[("{Sr}", "QS-Panorama", "0"), ("{Sr}", "QS-SkyCounter", "0")]),
    topic("QRS-Warden", "Warden Relay", 6400, ("comp", "sys"), ("{Cr}", "QC-Warden"),
          tech=3, pre=["QRS-Command", "QRS-Panorama"],
          results=[("{Cr}", "QC-Warden", "0"), ("{Sx}", "QX-Uplink", "0"),
                   ("{Sx}", "QX-Silo", "0")]),
]

MESSAGES = [
    {"id": "QMSG-Refining", "movie": "res_pow.rpl", "lines": [
        "Quarsite refining is online.",
        "Fusion Generators can now turn raw quarsite into power.",
        "Build Quarsite Extractors on vents to feed them.",
        ""]},
    {"id": "QMSG-Engineering", "movie": "res_struttech.rpl", "lines": [
        "Field Engineering complete.",
        "The Fabricator Arm lets units raise structures anywhere.",
        "A Research Institute is now available.",
        ""]},
    {"id": "QMSG-Autocannon", "movie": "res_weapons.rpl", "lines": [
        "Pulse Autocannon hardpoints are ready for deployment.",
        "A sturdy anti-armour gun, effective at short range.",
        "",
        ""]},
    {"id": "QMSG-Mortar", "movie": "res_weapons.rpl", "lines": [
        "The Arc Mortar lobs shells over walls and ridges.",
        "Pair it with a Spotter Mast to strike targets out of sight.",
        "",
        ""]},
    {"id": "QMSG-Repair", "movie": "res_droid.rpl", "lines": [
        "Field Repair developed.",
        "Mender Turrets and Repair Bays restore damaged units.",
        "",
        ""]},
    {"id": "QMSG-Cyborgs", "movie": "res_droid.rpl", "lines": [
        "Cyborg Grafting achieved.",
        "Cyborg Vats produce armoured infantry, cheap and fast to field.",
        "",
        ""]},
    {"id": "QMSG-Lance", "movie": "res_weapons.rpl", "lines": [
        "Lance Missiles replace the Pulse Autocannon on our designs.",
        "Guided, hard-hitting and accurate at long range.",
        "",
        ""]},
    {"id": "QMSG-Command", "movie": "res_com.rpl", "lines": [
        "Command Protocols established.",
        "Overseer turrets now coordinate groups of units in the field.",
        "Build a Command Relay Post to extend their reach.",
        ""]},
    {"id": "QMSG-Aerodyne", "movie": "res_droid.rpl", "lines": [
        "Aerodynamics mastered.",
        "Aerodyne Works build Kestrel aircraft; Rearm Pads refit them.",
        "",
        ""]},
    {"id": "QMSG-Rail", "movie": "res_systech.rpl", "lines": [
        "Rail Lance prototype tested successfully.",
        "Its darts pierce any armour we know of.",
        "Autocannon Hardpoints are now obsolete.",
        ""]},
]


# ------------------------------------------------------------------ tables
# Rows: (game code, display name, 13 values in the column order below)
WARHEAD_ROWS = [
    ("ANTI PERSONNEL", "Anti Personnel",
     [140, 100, 90, 60, 80, 110, 130, 100, 90, 50, 30, 20, 10]),
    ("ANTI TANK", "Anti Tank",
     [60, 110, 120, 130, 110, 100, 70, 90, 60, 60, 50, 40, 25]),
    ("ARTILLERY ROUND", "Artillery Round",
     [110, 100, 100, 90, 100, 100, 110, 90, 40, 100, 80, 60, 40]),
    ("BUNKER BUSTER", "Bunker Buster",
     [30, 40, 40, 40, 40, 40, 30, 40, 20, 150, 180, 200, 250]),
    ("FLAMER", "Flamer",
     [160, 110, 100, 70, 90, 120, 150, 100, 50, 80, 40, 20, 10]),
    ("ANTI AIRCRAFT", "Anti Aircraft",
     [20, 20, 20, 20, 20, 20, 30, 150, 200, 10, 10, 10, 10]),
]

WARHEAD_COLUMNS = [
    ("LEGS", "Legged"), ("WHLS", "Wheeled"), ("HF-TX", "Half-Tracked"), ("TRAX", "Tracked"),
    ("SKI", "Ski"), ("HOVR", "Hover"), ("JUMP", "Jump"), ("PROP", "Propellor"),
    ("VTOL", "Lift"), ("SOFT", "*SOFT"), ("MEDM", "*MEDIUM"), ("HARD", "*HARD"),
    ("BNKR", "*BUNKER"),
]

# Rows in editor order; columns: speed, sand, sandy brush, earth, mud, brush,
# rock, road, water, cliff, rubble, ice, slush.
TERRAIN = [
    [100, 80, 80, 100, 60, 70, 90, 120, 0, 0, 70, 50, 60],    # legged
    [100, 70, 75, 100, 50, 60, 90, 150, 0, 0, 50, 70, 60],    # wheeled
    [100, 85, 85, 100, 70, 80, 90, 130, 0, 0, 70, 75, 70],    # half-tracked
    [100, 95, 95, 100, 85, 90, 95, 110, 0, 0, 90, 80, 80],    # tracked
    [100, 90, 70, 70, 60, 60, 50, 90, 0, 0, 40, 150, 130],    # ski
    [100, 110, 100, 100, 120, 90, 80, 130, 140, 0, 60, 140, 130],  # hover
    [100, 100, 100, 100, 100, 100, 100, 100, 0, 80, 100, 100, 100],  # jump
    [100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100],  # propeller
    [100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100],  # lift
]


# ------------------------------------------------------------------ WRF templates
STATS_FILES = [
    ("SWEAPONS", "Weapons.txt"), ("SWEAPSND", "WeaponSounds.txt"),
    ("SBRAIN", "Brain.txt"), ("SSENSOR", "Sensor.txt"), ("SECM", "ECM.txt"),
    ("SREPAIR", "Repair.txt"), ("SCONSTR", "Construction.txt"),
    ("SBODY", "Body.txt"), ("SPROP", "Propulsion.txt"), ("SPROPPIE", "BodyPropulsionIMD.txt"),
    ("STEMPL", "Templates.txt"), ("SASSIGN", "AssignWeapons.txt"),
    ("SSTRUCT", "Structures.txt"), ("SSTRWEAP", "StructureWeapons.txt"),
    ("SSTRFUNC", "StructureFunctions.txt"), ("SFEATURE", "Features.txt"),
    ("SSTRMOD", "StructureModifier.txt"), ("SWEAPMOD", "WeaponModifier.txt"),
    ("SPROPTYPE", "PropulsionType.txt"), ("STERRTABLE", "TerrainTable.txt"),
    ("SFUNC", "Functions.txt"), ("SUPGRADE", "Upgrades.txt"), ("SNAMES", "Names.txt"),
]

RESEARCH_FILES = [
    ("SRESEARCH", "Research.txt"), ("SRESPRE", "PRResearch.txt"),
    ("SRESSTRPRE", "ResearchStruct.txt"), ("SRESFUNC", "ResearchFunctions.txt"),
    ("SRESCOMP", "ResultComponent.txt"), ("SRESCOMPRED", "RedComponents.txt"),
    ("SRESSTR", "ResultStructure.txt"), ("SRESSTRRED", "RedStructure.txt"),
]

WRF_INLINE_BEFORE = [
    {"id": "Stats", "note": "Stats files of every customised family", "wrf": "stats.wrf",
     "lines": ["FOLDER:stats", "**:"] + [t + ":" + f for t, f in STATS_FILES]},
]

WRF_IN_DTB = [
    {"id": "Scripts", "note": "Default systems and the component enabler",
     "wrf": "scripts.wrf",
     "lines": ["// Written at every compile", "FOLDER:stats", "SCRIPT:Defaults.slo",
               "SCRIPTVAL:defaults.vlo", "// Only when something is auto-enabled", "*AE:",
               "SCRIPT(AE):AutoEnable.slo", "SCRIPTVAL(AE):AutoEnable.vlo"]},
]

WRF_INLINE_AFTER = [
    {"id": "MultiRes", "note": "Research tables", "wrf": "research.wrf",
     "lines": ["FOLDER:stats"] + [t + ":" + f for t, f in RESEARCH_FILES]},
    {"id": "Messages", "note": "Research messages per tech level", "wrf": "resmsg?T.wrf",
     "lines": ["FOLDER:stats",
               "*T:1", "SMSG(1):ResMessages1.txt",
               "*T:12", "SMSG(12):ResMessages12.txt",
               "*T:2", "SMSG(2):ResMessages2.txt",
               "*T:23", "SMSG(23):ResMessages23.txt",
               "*T:3", "SMSG(3):ResMessages3.txt",
               "*T:123", "SMSG(ALL):ResMessagesAll.txt", "STR:ResStrings.txt"]},
    {"id": "CamTech", "note": "Research jumper: topics completed at game start",
     "wrf": "camtech*T.wrf",
     "lines": ["FOLDER:stats",
               "*AC:1", "SCRIPT(1):camTech.slo", "SCRIPTVAL(1):cam*TTech.vlo",
               "*AC:2", "SCRIPT(2):camTech.slo", "SCRIPTVAL(2):cam*TTech.vlo",
               "*AC:3", "SCRIPT(3):camTech.slo", "SCRIPTVAL(3):cam*TTech.vlo",
               "*AC:"]},
]

ALL_COMPILED_FILES = [
    "Weapons.txt", "WeaponSounds.txt", "Brain.txt", "Sensor.txt", "ECM.txt", "Repair.txt",
    "Construction.txt", "Defaults.slo", "defaults.vlo", "Body.txt", "Propulsion.txt",
    "BodyPropulsionIMD.txt", "Templates.txt", "AssignWeapons.txt", "Structures.txt",
    "StructureWeapons.txt", "StructureFunctions.txt", "Features.txt",
    "StructureModifier.txt", "WeaponModifier.txt", "PropulsionType.txt", "TerrainTable.txt",
    "Research.txt", "PRResearch.txt", "ResearchStruct.txt", "ResearchFunctions.txt",
    "ResultComponent.txt", "RedComponents.txt", "ResultStructure.txt", "RedStructure.txt",
    "ResMessages1.txt", "ResMessages12.txt", "ResMessages2.txt", "ResMessages23.txt",
    "ResMessages3.txt", "ResMessagesAll.txt", "ResStrings.txt", "camTech.slo",
    "cam1Tech.vlo", "cam2Tech.vlo", "cam3Tech.vlo", "Functions.txt", "Upgrades.txt",
    "Names.txt", "AutoEnable.slo", "AutoEnable.vlo",
]

# Column names of Weapons.txt, for the display-name table.
WEAPON_COLUMNS = [
    "Internal ID", "Tech Level", "Production Cost", "Build Points", "Weight", "Hit Points",
    "System Points", "Durability", "Weapon Model", "Turret Mount Model", "Muzzle Flash",
    "Projectile Model", "Direct Hit Explosion", "Missed Target Explosion", "Water Splash",
    "Smoke Trail", "Short Range", "Long Range", "Short Range Hit Chance",
    "Long Range Hit Chance", "Shot Reload", "Number of Explosions", "Salvo Size",
    "Salvo Reload", "Firepower", "Blast Radius", "Blast Hit Chance", "Blast Damage",
    "Incendiary Duration", "Incendiary Damage", "Incendiary Radius", "Projectile Visibility",
    "Impact Visibility", "Flight Speed", "Indirect Fire Height", "Usable while Moving",
    "Damage Class", "Weapon Subclass", "Trajectory", "Warhead Type", "Turret Rotation",
    "Maximum Elevation", "Minimum Elevation", "Face Camera", "Face Target", "Muzzle Recoil",
    "Minimum Range", "Lights World", "Explosion Size", "Target Kinds", "VTOL Attack Runs",
    "Designable",
]


# ------------------------------------------------------------------ consistency checks
def check():
    """Fails loudly when the sample refers to something it does not define."""
    def ids(items):
        out = [x["id"] for x in items]
        assert len(out) == len(set(out)), "duplicate IDs"
        for i in out:
            assert 0 < len(i) <= 63 and "," not in i and '"' not in i, i
        return set(out)

    fam = {
        "{Wp}": ids(WEAPONS), "{Sr}": ids(SENSORS), "{EC}": ids(ECMS), "{Rp}": ids(REPAIRS),
        "{Tk}": ids(TRUCKS), "{Cr}": ids(BRAINS), "{Sx}": ids(STRUX), "{By}": ids(BODIES),
        "{Pr}": ids(PROPS),
    }
    funcs = {f["id"]: f for f in FUNCS}
    ids(FUNCS)
    ids(FEATURES)
    ids(UNITS)
    topics = [t["id"] for t in TOPICS]
    ids(TOPICS)
    msgs = ids(MESSAGES)
    # A project file keeps 63 characters of a text: the sample's texts fit,
    # so that customising an item of it changes nothing.
    for m in MESSAGES:
        for text in [m["movie"]] + m["lines"]:
            assert len(text) <= 63, (m["id"], text)
    for f in FUNCS:
        assert FUNC_TYPES[f["type"]] == len(f["values"]), f["id"]
    gfx = {}
    for kind, entries in GRAPHICS:
        for _, file in entries:
            gfx.setdefault(kind, set()).add(file)
    sounds = {f for _, f in SOUNDS}
    weapons = {w["id"]: w for w in WEAPONS}

    def has_gfx(kinds, name, rule=ext):
        if name == "0":
            return
        full = rule(name)
        assert any(full in gfx[k] for k in kinds), (kinds, name)

    for w in WEAPONS[1:]:
        p, s = w["P"], w["S"]
        has_gfx(["MOUNT"], s[1])
        has_gfx(["MUZZL"], s[2])
        has_gfx(["FLASH"], s[3])
        has_gfx(["BULLT"], s[4])
        for i in (5, 6, 7, 10):
            has_gfx(["EXPLO"], s[i])
        for i in (8, 9):
            assert s[i] == "-1" or s[i] in sounds, s[i]
        if p[18] == 1:
            raise AssertionError("salvo size 1 " + w["id"])
        if p[18] > 1:
            assert p[17] < p[20], w["id"]
        else:
            assert p[20] == 0, w["id"]
        if p[19] > 0:
            assert p[33] not in (1, 3), w["id"]
        if w.get("design") and p[19] == 0:
            assert s[2] != "0", w["id"]
        assert 0 <= p[22] <= 5 and 0 <= p[1] <= 16 and 0 <= p[33] <= 5
    for c in BRAINS:
        assert c["weapon"] in weapons, c["id"]
    for group, fid in ((SENSORS, "{Sr}"), (ECMS, "{EC}"), (REPAIRS, "{Rp}"), (TRUCKS, "{Tk}")):
        for x in group[1:]:
            has_gfx(["MOUNT"], x["mount"])
            has_gfx(["MUZZL"], x["turret"])
            if x["design"] and fid != "{Tk}":
                assert x["P"][1] > 0, x["id"]
    for x in BODIES[1:]:
        has_gfx(["BODY"], x["model"])
        has_gfx(["TRAIL"], x["trail"])
    pairs = set()
    for x in PROPS[1:]:
        has_gfx(["PROPL"], x["model"])
        seen = set()
        for bod, left, right in x["gfx"]:
            assert bod in fam["{By}"] and bod not in seen, (x["id"], bod)
            seen.add(bod)
            has_gfx(["PROPL", "TRAIL"], left, prop_ext)
            has_gfx(["PROPL", "TRAIL"], right, prop_ext)
            pairs.add((bod, x["id"]))
    turret_fam = {"{Wp}": "{Wp}", "{Sr}": "{Sr}", "{EC}": "{EC}", "{Rp}": "{Rp}",
                  "{Tk}": "{Tk}", "{Cr}": "{Cr}"}
    for u in UNITS[1:]:
        assert u["body"] in fam["{By}"] and u["prop"] in fam["{Pr}"], u["id"]
        assert (u["body"], u["prop"]) in pairs, u["id"]
        assert u["sensor"] in fam["{Sr}"] and u["ecm"] in fam["{EC}"], u["id"]
        assert u["repair"] in fam["{Rp}"], u["id"]
        assert u["turret"] in fam[turret_fam[u["tag"]]], u["id"]
        lift = next(p for p in PROPS if p["id"] == u["prop"])["P"][1] == 8
        if u["tag"] == "{Wp}":
            assert (weapons[u["turret"]]["P"][19] > 0) == lift, u["id"]
    for x in STRUX:
        p = x["P"]
        has_gfx(["STRUX"], x["model"])
        has_gfx(["MAT"], x.get("mat", "0"))
        if p[1] in (1, 2, 3):
            assert x.get("mat", "0") == "0", x["id"]
        if p[1] in (5, 6, 8, 12, 14, 16, 17, 18):
            assert x.get("func") in funcs, x["id"]
        if x.get("func"):
            assert x["func"] in funcs, x["id"]
        if p[1] in (14, 16, 17):
            assert p[2] <= 5
        assert 1 <= p[5] <= 16 and 1 <= p[6] <= 16
        assert p[3] > 0 and p[4] > 0, x["id"]
        tag = x.get("tag", "{NA}")
        if tag == "{Wp}":
            assert weapons[x["turret"]]["P"][19] == 0
        elif tag in ("{Sr}", "{EC}"):
            group = SENSORS if tag == "{Sr}" else ECMS
            assert next(s for s in group if s["id"] == x["turret"])["P"][1] > 0
    for x in FEATURES:
        has_gfx(["FEATUR"], x["model"])
    struct_by_id = {x["id"]: x for x in STRUX}
    used_funcs = {x.get("func") for x in STRUX}
    granted = set()
    for t in TOPICS:
        for r in t.get("results", []):
            if r[0] == "F":
                granted.add(r[1])
    for f in FUNCS:
        if f["type"] < 8:
            assert f["id"] in used_funcs, f["id"]
            assert f["id"] not in granted, f["id"]
        else:
            assert f["id"] in granted, f["id"]
        if f["type"] == 4:
            assert f["values"][0] == "0"
        if f["type"] == 7:
            assert struct_by_id[f["values"][0]]["P"][1] == 2
    order = {tid: i for i, tid in enumerate(topics)}
    for t in TOPICS:
        assert t["icons"][0] not in ("", "0")
        for pre in t.get("pre", []):
            assert pre in order and order[pre] < order[t["id"]], (t["id"], pre)
            pre_t = TOPICS[order[pre]]
            assert pre_t.get("auto", 0) >= t.get("auto", 0), (t["id"], pre)
        for pre in t.get("spre", []):
            assert pre in fam["{Sx}"], pre
        if not t.get("pre") and not t.get("start"):
            assert t.get("auto", 0) == 5, t["id"]
        assert t.get("msg", "0") == "0" or t["msg"] in msgs, t["id"]
        tag, shown = t["shown"]
        if tag != "{NA}":
            assert shown in fam[tag], (t["id"], shown)
        for r in t.get("results", []):
            if r[0] == "F":
                assert r[1] in funcs and funcs[r[1]]["type"] >= 8
                continue
            tag, new, old = r
            if new:
                assert new in fam[tag], (t["id"], new)
            if old != "0":
                assert old in fam[tag], (t["id"], old)
            if tag == "{Sx}":
                assert not (new and old != "0"), t["id"]
                if new:
                    assert struct_by_id[new]["P"][1] != 2
            if tag == "{Wp}" and new and old == "0":
                assert weapons[new].get("design"), new
            if tag == "{Wp}" and new and old != "0":
                assert (weapons[new]["P"][19] > 0) == (weapons[old]["P"][19] > 0)
    covered = set()
    for t in WRF_INLINE_BEFORE + WRF_IN_DTB + WRF_INLINE_AFTER:
        for line in t["lines"]:
            if line.startswith("//") or ":" not in line:
                continue
            tag, value = line.split(":", 1)
            if tag.startswith("*") or tag == "FOLDER":
                continue
            for lev in "123":
                covered.add(value.replace("*T", lev))
    missing = set(ALL_COMPILED_FILES) - covered
    assert not missing, missing
    assert len(WEAPON_COLUMNS) == 52
