#!/usr/bin/env python3
"""Writes the bundled sample data set: the planner's reference tables (data/*.dat), the options
file (data/ZorOptions.dat), the list of every catalog part number the tables can produce
(data/part_numbers.txt) and the antenna and feed pictures (images/*.png).

The range is fictional: the Zor earth-station antennas of Velmar, 1.2 m to 9.3 m.
Run from the repository root: scripts/make_sample_data.py
"""
import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data")
IMAGES = os.path.join(ROOT, "images")

# ---- sizes -------------------------------------------------------------------------------------
# code, display name, short code used in part numbers, type approvals offered, supported, bands,
# motorization kinds ("F" fixed, "M" motorized, "S" semi-fixed)
SIZES = [
    (0, "1.2 Meter KALDRune", "12", ["NotRequired"], True, ["Ku", "Ka", "X"], "F"),
    (1, "1.8 Meter KALDRune", "18", ["NotRequired"], True, ["C", "Ku", "Ka"], "F"),
    (2, "2.4 Meter KALDRune", "24", ["NotRequired"], True, ["C", "Ku", "X"], "FM"),
    (3, "2.4 Meter Prime Focus Type Approved", "24P", ["INTELSAT", "EUTELSAT", "APSTAR"], True,
     ["C", "Ku"], "F"),
    (4, "3.0 Meter KALDRune", "30", ["NotRequired"], True, ["C", "Ku", "Ka"], "F"),
    (5, "3.6 Meter KALDRune", "36", ["NotRequired"], True, ["C", "Ku", "XC"], "F"),
    (7, "3.7 Meter Transportable", "37T", ["NotRequired"], False, ["Ku"], "F"),
    (8, "3.7 Meter", "37", ["NotRequired", "INTELSAT"], True, ["C", "Ku", "X"], "MFS"),
    (10, "4.5 Meter", "45", ["NotRequired", "INTELSAT", "EUTELSAT"], True, ["C", "Ku", "XC"], "MFS"),
    (11, "4.6 Meter", "46", ["NotRequired"], True, ["C", "Ku", "Ka"], "MF"),
    (12, "5.6 Meter", "56", ["NotRequired"], True, ["C", "Ku", "XC", "Uku"], "M"),
    (13, "6.5 Meter", "65", ["NotRequired"], True, ["C", "Ku", "Ka"], "M"),
    (16, "9.3 Meter", "93", ["NotRequired", "INTELSAT"], True, ["C", "Ku", "CKu"], "M"),
]
SIZE_BY_CODE = {s[0]: s for s in SIZES}
IDENTS = ["as12MeterKALDRune", "as18MeterKALDRune", "as24MeterKALDRune",
          "as24MPrimeFocusTypeApproved", "as30MeterKALDRune", "as36MeterKALDRune",
          "as37MeterPipeMountable", "as37MeterTransportable", "as37Meter", "as45MeterTransportable",
          "as45Meter", "as46Meter", "as56Meter", "as65Meter", "as73Meter", "as76Meter", "as93Meter"]
MOTORIZED_SIZES = [s for s in SIZES if "M" in s[6]]
BAND_TEXT = {"C": "C-Band", "X": "X-Band", "Ku": "Ku-Band", "K": "K-Band", "Ka": "Ka-Band",
             "CKu": "C/Ku-Band", "XC": "Extended C-Band", "Uku": "Universal Ku-Band"}

# Catalog groups that the catalog tree shows (ZorOptions.dat) and that part_numbers.txt suggests.
G_ANT, G_FEED, G_MOTOR, G_MOUNT, G_HEAT, G_OPT, G_IFL, G_DEHY, G_SPARE = (
    "Antennas", "Feeds", "Motorization", "Mounts", "Heating and De-Icing", "Options",
    "IFL Cable and Waveguide", "Dehydrators", "Spares")

parts = {}  # part number -> (group, description, unit)


def part(pn, group, desc, unit="each"):
    if pn and pn not in parts:
        parts[pn] = (group, desc, unit)
    return pn


def sname(code):
    return SIZE_BY_CODE[code][1]


def setText(items):
    # No brackets: a line starting with "[" is a comment line of the reference tables.
    return ", ".join(items)


def write_table(name, header, captions, rows, comment=None):
    lines = ["|".join(header), "|".join(captions)]
    if comment:
        lines.append("; " + comment)
    lines += ["|".join(str(c) for c in r) for r in rows]
    with open(os.path.join(DATA, name), "w", newline="\r\n", encoding="cp1252") as f:
        f.write("\n".join(lines) + "\n")


# ---- antenna sizes ---------------------------------------------------------------------------
def antenna_sizes():
    rows = []
    for order, (code, name, _, ta, supp, _, _) in enumerate(SIZES, 1):
        rows.append([name, setText(ta), code, order * 10, "True" if supp else "False"])
    write_table("Antenna_Sizes.dat", ["Antenna", "TypeApproved", "Size", "SortOrder", "Supported"],
                ["Antenna Size", "Type Approvals", "Size Code", "Sort Order", "Supported"], rows,
                "Zor antenna range; sizes are referred to by the Antenna name in every other table")


# ---- antennas and type-approved antennas ---------------------------------------------------------
TYPE_APPROVED = [
    # size, part, band, approval, motorized, speed, ports, application
    (3, "ZA24P-TIC", "C", "INTELSAT", "Fixed", "", 2, "TX"),
    (3, "ZA24P-TEK", "Ku", "EUTELSAT", "Fixed", "", 2, "TX"),
    (3, "ZA24P-TAK", "Ku", "APSTAR", "Fixed", "", 2, "TX"),
    (3, "ZA24P-TAC", "C", "APSTAR", "Fixed", "", 4, "TX"),
    (8, "ZA37-C-TI", "C", "INTELSAT", "Motorized", "ALL", 2, "TX"),
    (10, "ZA45-C-TI", "C", "INTELSAT", "Motorized", "ALL", 4, "TX"),
    (10, "ZA45-KU-TE", "Ku", "EUTELSAT", "Motorized", "ALL", 2, "TX"),
    (16, "ZA93-C-TI", "C", "INTELSAT", "Motorized", "ALL", 4, "TX"),
]

DESC_BULLETS = [
    (1, "Precision-formed single-piece glass-fibre reflector"),
    (2, "Offset feed geometry for low sidelobes"),
    (3, "Galvanized steel elevation-over-azimuth mount"),
    (4, "Segmented aluminium reflector, factory-aligned panels"),
    (5, "Dual-reflector Gregorian optics"),
    (6, "Motorized azimuth and elevation drives with resolvers"),
    (7, "Prime-focus optics, type approved for the named operator"),
    (8, "Survival wind speed 200 km/h in any position"),
    (9, "Operational wind speed 72 km/h gusting to 105 km/h"),
    (10, "Manual fine-adjust azimuth and elevation"),
    (11, "Semi-fixed: prepared for later motorization"),
    (12, "Transportable: breaks down into four cases"),
    (13, "Two-port orthomode transducer"),
    (14, "Four-port orthomode transducer"),
    (15, "Linear polarization, rotatable for alignment"),
    (16, "Circular polarization, either hand"),
    (17, "Colinear transmit and receive polarization"),
    (18, "Transmit-reject filter on the receive port"),
    (19, "Receive only: no transmit path"),
    (20, "Pressurizable flanges for dry-air waveguide runs"),
]


def antennas():
    rows, desc = [], []
    for code, name, sc, _, _, bands, kinds in SIZES:
        big = code >= 8
        abk = part(f"ZAB-{sc}", G_ANT, f"Anchor bolt kit, {name}") if code >= 2 else ""
        tpl = part(f"ZTK-{sc}", G_ANT, f"Foundation template kit, {name}") if code >= 2 else ""
        if code == 3:
            continue
        for band in bands:
            bc = band.upper()
            for kind in kinds:
                if kind == "F":
                    variants = [(f"ZA{sc}-{bc}" if kinds == "F" else f"ZA{sc}-{bc}-F", "Fixed", "",
                                 "fixed")]
                elif kind == "S":
                    variants = [(f"ZA{sc}-{bc}-SF", "SemiFixed", "", "semi-fixed, motor-ready")]
                elif code == 10:
                    variants = [(f"ZA45-{bc}-MM", "Motorized", "Medium", "motorized, medium speed"),
                                (f"ZA45-{bc}-MH", "Motorized", "High", "motorized, high speed")]
                elif code == 2:
                    variants = [(f"ZA24-{bc}-M", "Motorized", "Medium", "motorized")]
                else:
                    variants = [(f"ZA{sc}-{bc}-M", "Motorized", "ALL", "motorized")]
                for pn, mot, speed, what in variants:
                    part(pn, G_ANT, f"{name} {BAND_TEXT[band]} antenna, {what}")
                    rows.append([setText([band]), mot, pn, speed, name, abk, tpl,
                                 setText(["NotRequired"])])
                    bullets = [4 if big else 1, 5 if code >= 12 else 2, 3, 8, 9]
                    bullets.append({"F": 10, "S": 11, "M": 6}[kind])
                    desc.append([pn, ",".join(str(b) for b in bullets)])
    for code, pn, band, appr, mot, speed, _, _ in TYPE_APPROVED:
        name, sc = sname(code), SIZE_BY_CODE[code][2]
        abk, tpl = f"ZAB-{sc}", f"ZTK-{sc}"
        part(pn, G_ANT, f"{name} {BAND_TEXT[band]} antenna, {appr} type approved")
        rows.append([setText([band]), mot, pn, speed, name, abk, tpl, setText([appr])])
        desc.append([pn, "7 8 9" + (" 6" if mot == "Motorized" else "")])
    write_table("Antennas.dat",
                ["Bands", "Motorized", "Antenna", "Speed", "Size", "AnchorBoltKit", "Template",
                 "TypeApproved"],
                ["Bands", "Drive", "Antenna Part", "Speeds", "Antenna Size", "Anchor Bolt Kit",
                 "Template", "Type Approval"], rows)
    write_table("typeapproved.dat", ["Size", "Band", "Port", "Application", "PartNo"],
                ["Antenna Size", "Band", "Ports", "Application", "Part Number"],
                [[sname(c), b, ports, app, pn] for c, pn, b, _, _, _, ports, app in TYPE_APPROVED])
    return desc


# ---- feeds and kits -------------------------------------------------------------------------
def feeds():
    rows, kits, desc = [], [], []
    for code, name, sc, ta, supp, bands, _ in SIZES:
        if "NotRequired" not in ta or not supp:
            continue
        for band in bands:
            bc = band.upper()
            lna = part(f"ZLK-{bc}", G_OPT, f"LNA/LNB support bracket kit, {BAND_TEXT[band]}")
            variants = [(2, "Linear", "TX", "2LT"), (2, "Linear", "RX", "2LR")]
            if band in ("C", "X", "Ka", "XC"):
                variants.append((2, "Circular", "TX", "2CT"))
                variants.append((2, "Circular", "RX", "2CR"))
            if code >= 8 and band != "Ka":
                variants.append((4, "Linear", "TX", "4LT"))
                variants.append((4, "Colinear", "TX", "4XT"))
            for ports, pol, app, tag in variants:
                pn = f"ZF{sc}-{bc}-{tag}"
                kind = "transmit/receive" if app == "TX" else "receive-only"
                part(pn, G_FEED, f"{BAND_TEXT[band]} {ports}-port {pol.lower()} {kind} feed, {name}")
                kit2 = part(f"ZLK-{bc}-R", G_OPT,
                            f"Redundant LNA support kit, {BAND_TEXT[band]}") if ports == 4 else ""
                rows.append([name, band, ports, pol, app, pn, lna, kit2, f"ZLN-{bc}-{40 + ports}K"])
                bullets = [13 if ports == 2 else 14, {"Linear": 15, "Circular": 16, "Colinear": 17}[pol],
                           18 if app == "TX" else 19, 20]
                desc.append([pn, ",".join(str(b) for b in bullets)])
        if code in [s[0] for s in MOTORIZED_SIZES]:
            lin = [b for b in bands if b != "Ka"] or bands
            for ports in (2, 4):
                if ports == 4 and code < 8:
                    continue
                xa = part(f"ZXA-{sc}-{ports}", G_FEED, f"Cross-axis alignment kit, {ports}-port, {name}")
                xp = part(f"ZXP-{sc}-{ports}", G_FEED,
                          f"Cross-polarization adjust kit, {ports}-port, {name}")
                kits.append([name, setText(lin), ports, xa, xp])
    write_table("Feeds.dat",
                ["Size", "Band", "Port", "Polarization", "Application", "Feed", "LNASupportKit1",
                 "LNASupportKit2", "LNA"],
                ["Antenna Size", "Band", "Ports", "Polarization", "Application", "Feed Part",
                 "LNA Kit 1", "LNA Kit 2", "LNA"], rows)
    write_table("Axis_pol_kits.dat", ["Size", "Bands", "Port", "XAXIS", "XPOL"],
                ["Antenna Size", "Bands", "Ports", "Cross-Axis Kit", "Cross-Pol Kit"], kits)
    return desc


def descriptions(desc):
    """The bullets the wizard lists for the antenna and the feed chosen."""
    write_table("DescList.dat", ["PartID", "DescIDPart"], ["Part Number", "Bullets"], desc)
    write_table("DescPart.dat", ["DescIDPart", "DescDesc"], ["Bullet", "Text"],
                [list(b) for b in DESC_BULLETS])


# ---- motors and motor access -------------------------------------------------------------------
def motors():
    rows, access = [], []
    for code, name, sc, _, _, _, _ in MOTORIZED_SIZES:
        speeds = [("Medium", "M"), ("StepTrack", "ST")] if code == 2 else \
            [("Medium", "M"), ("High", "H"), ("StepTrack", "ST")]
        volts = ["208"] if code == 2 else ["208", "380"]
        for speed, tag in speeds:
            for v in volts:
                pn = part(f"ZMD-{sc}-{tag}-{v}", G_MOTOR,
                          f"{name} {'step-track' if tag == 'ST' else speed.lower() + '-speed'} "
                          f"drive system, {v} VAC 3-phase")
                rows.append([name, speed, v, pn])
        lmc = part(f"ZLC-{sc}", G_MOTOR, f"Local motor control kit, {name}")
        pdr = part(f"ZPD-{sc}", G_MOTOR, f"Polarization drive, {name}")
        rk = part(f"ZRK-{sc}", G_MOTOR, f"Position resolver kit, {name}")
        if code != 2:
            access.append([name, "Yes", lmc, pdr, "ZAC-3100T", rk, "KVB-"])
        access.append([name, "No", lmc, pdr, "ZAC-1100", rk, "Included"])
    part("ZAC-3100T", G_MOTOR, "Antenna tracking controller, step-track and program-track")
    part("KVB-(*)", G_MOTOR, "Control cable kit, per length in feet", "cable")
    part("ZAC-1100-(*)", G_MOTOR, "Antenna position controller with control cable, per length in feet",
         "cable")
    write_table("motors.dat", ["Size", "MotorSpeed", "Voltage", "PartNo"],
                ["Antenna Size", "Speed", "Voltage", "Part Number"], rows)
    write_table("MotorAccess.dat",
                ["Size", "SatelliteTracking", "LocalMotorControlKit", "PolarizationDrive",
                 "Controller", "ResolveKit", "RemoteControlCable"],
                ["Antenna Size", "Tracking", "Local Control Kit", "Polarization Drive", "Controller",
                 "Resolver Kit", "Control Cable"], access)


# ---- option tables -------------------------------------------------------------------------------
def options():
    heat, mounts, std, spares, anti, hot, images = [], [], [], [], [], [], []
    for code, name, sc, ta, supp, bands, kinds in SIZES:
        if not supp:
            continue
        if code >= 4 and code != 7:
            nk = [b for b in bands if b != "Ka"]
            heat.append([name, setText(nk), part(f"ZFH-{sc}", G_HEAT, f"Feed heater, {name}")])
            if "Ka" in bands:
                heat.append([name, "Ka", part(f"ZFH-{sc}-KA", G_HEAT, f"Ka-Band feed heater, {name}")])
        if code in (0, 1, 2, 4, 5):
            mounts.append([name, "Vertical Pipe Mount And Foot",
                           part(f"ZPM-{sc}-VF", G_MOUNT, f"Vertical pipe mount with foot, {name}")])
            mounts.append([name, "Vertical Pipe Mount",
                           part(f"ZPM-{sc}-V", G_MOUNT, f"Vertical pipe mount, {name}")])
        std.append([name, setText(bands), part(f"ZLR-{sc}", G_OPT, f"Lightning rod kit, {name}")])
        std.append([name, setText(bands), part(f"ZOP-{sc}", G_OPT, f"Ocean export packaging, {name}")])
        kuka = [b for b in bands if b in ("Ku", "Ka", "Uku")]
        if kuka:
            std.append([name, setText(kuka), part(f"ZFW-{sc}", G_OPT, f"Feed window, {name}")])
        if code >= 12:
            std.append([name, setText(bands), part("ZEL-1", G_OPT, "Aircraft warning light kit")])
        cats = ["Feed Spares"]
        if "M" in kinds:
            cats.append("Drive Spares")
        if code >= 12:
            cats.append("Reflector Spares")
        spares.append([name, ",".join(cats)])
        if code >= 4 and code != 3:
            anti.append([name, part(f"ZAI-{sc}", G_HEAT, f"Anti-icing pad set, {name}"),
                         part("ZAIC-1", G_HEAT, "Anti-icing controller, manual"),
                         part("ZAIC-2", G_HEAT, "Anti-icing controller, automatic with snow sensor")])
        if code >= 10:
            hot.append([name, part(f"ZHA-{sc}-WE", G_HEAT,
                                   f"Hot-air de-icing kit, Walton electric, with feed heater, {name}"),
                        "Yes", "Walton Electric"])
            hot.append([name, part(f"ZHA-{sc}-WG", G_HEAT, f"Hot-air de-icing kit, Walton gas, {name}"),
                        "No", "Walton Gas"])
            if code < 16:
                hot.append([name, part(f"ZHA-{sc}-FE", G_HEAT,
                                       f"Full electric de-icing kit, {name}"), "No", "Full Electric"])
        images.append([name, f"ant_{sc.lower()}.png"])
    # Spare parts live in catalog groups named after the size; see part_numbers.txt.
    write_table("FeedHeat.dat", ["AntennaSize", "Bands", "PartNo"],
                ["Antenna Size", "Bands", "Feed Heater"], heat)
    write_table("Ant_Mount.dat", ["Size", "MountOption", "PartNo"],
                ["Antenna Size", "Mount", "Part Number"], mounts)
    write_table("STD_Options.dat", ["Size", "Bands", "PartNo"],
                ["Antenna Size", "Bands", "Part Number"], std)
    write_table("STD_Spares.dat", ["Size", "Lom_Spare_Cats"],
                ["Antenna Size", "Spare Categories"], spares)
    write_table("Anti_Ice.dat", ["Size", "Anti_Ice", "AI_Controller1", "AI_Controller2"],
                ["Antenna Size", "Anti-Icing Pads", "Controller 1", "Controller 2"], anti)
    write_table("HotAir_DeIce.dat", ["Size", "Hotair_deicing", "Feedheater_Incl", "DeIce_Type"],
                ["Antenna Size", "De-Icing Kit", "Feed Heater Included", "Type"], hot)
    write_table("SnowShields.dat", ["Size", "SnowShield", "Controller"],
                ["Antenna Size", "Snow Shield", "Controller"],
                [[sname(3), part("ZSS-24P-E", G_HEAT, "Heated snow shield, electric, 2.4 m prime focus"),
                  part("ZSC-24E-(*)", G_HEAT, "Snow shield controller with cable, per length in feet",
                       "cable")],
                 [sname(3), part("ZSS-24P-H", G_HEAT, "Heated snow shield, heavy duty, 2.4 m prime focus"),
                  part("ZSC-24H-(*)", G_HEAT, "Heavy-duty snow shield controller with cable, per length in feet",
                       "cable")]])
    write_table("images.dat", ["AntennaSize", "TypesImage"], ["Antenna Size", "Picture"], images)
    write_table("feedimages.dat", ["Bands", "Ports", "Image"], ["Bands", "Ports", "Picture"],
                [["C, XC", 2, "feed_c.png"], ["X", 2, "feed_x.png"],
                 ["Ku Uku", 2, "feed_ku.png"], ["Ka, K", 2, "feed_ka.png"],
                 ["CKu", 4, "feed_cku.png"]])
    return spares


def cables():
    kits = [
        ("Transmit", ["C", "XC", "CKu"], "ZEW-52", "EW52 elliptical waveguide, 3.4-4.2/5.8-6.4 GHz"),
        ("Transmit", ["X"], "ZEW-77", "EW77 elliptical waveguide, 7.25-8.4 GHz"),
        ("Transmit", ["Ku", "Uku"], "ZEW-90", "EW90 elliptical waveguide, 10.7-14.5 GHz"),
        ("Transmit", ["Ka", "K"], "ZEW-180", "EW180 elliptical waveguide, 17.7-31 GHz"),
    ]
    rows = []
    for ctype, bands, cable, desc in kits:
        s = cable[4:]
        rows.append([ctype, setText(bands), part(cable, G_IFL, desc + ", per foot", "foot"),
                     part(f"ZEW-{s}-CPR", G_IFL, f"CPR flange connector for EW{s}"),
                     part(f"ZEW-{s}-TK", G_IFL, f"EW{s} preparation tool kit"),
                     part(f"ZEW-{s}-GK", G_IFL, f"EW{s} grounding kit"),
                     part("ZCT-100", G_IFL, "UV-resistant cable ties, pack of 100"),
                     part(f"ZAA-{s}", G_IFL, f"EW{s} angle adapter kit"),
                     part(f"ZHK-{s}", G_IFL, f"EW{s} hanger kit, 10 hangers"),
                     part(f"ZWF-{s}", G_IFL, f"EW{s} wall/roof feed-through")])
    all_bands = setText(["C", "X", "Ku", "K", "Ka", "CKu", "XC", "Uku"])
    rows.append(["L-Band 75 Ohm", all_bands,
                 part("ZCX-RG11", G_IFL, "RG-11 75 ohm L-band coaxial cable, per foot", "foot"),
                 part("ZCN-F11", G_IFL, "F connector for RG-11"),
                 part("ZTL-F11", G_IFL, "RG-11 strip and crimp tool"),
                 part("ZGK-F11", G_IFL, "RG-11 grounding kit"), "ZCT-100",
                 part("ZAA-F", G_IFL, "F right-angle adapter kit"),
                 part("ZHK-F11", G_IFL, "RG-11 hanger kit, 10 hangers"),
                 part("ZWF-F", G_IFL, "F wall/roof feed-through")])
    rows.append(["L-Band 50 Ohm", all_bands,
                 part("ZCX-LMR400", G_IFL, "LMR-400 50 ohm L-band coaxial cable, per foot", "foot"),
                 part("ZCN-N400", G_IFL, "N connector for LMR-400"),
                 part("ZTL-N400", G_IFL, "LMR-400 strip and crimp tool"),
                 part("ZGK-N400", G_IFL, "LMR-400 grounding kit"), "ZCT-100",
                 part("ZAA-N", G_IFL, "N right-angle adapter kit"),
                 part("ZHK-N400", G_IFL, "LMR-400 hanger kit, 10 hangers"),
                 part("ZWF-N", G_IFL, "N wall/roof feed-through")])
    write_table("IFL_Cable.dat",
                ["CableType", "Band", "Cable", "Connector", "Tool", "Grounding", "CableTie",
                 "Angle_Adpapter_Kit", "Hanger_Kit", "WallRoof_FeedThru"],
                ["Cable Type", "Bands", "Cable", "Connector", "Tool", "Grounding", "Cable Tie",
                 "Angle Adapter", "Hanger Kit", "Feed-Through"], rows)
    write_table("Dehydrators.dat",
                ["Dehydrator_115V", "Dehydrator_220V", "Tubing", "Regulator", "Manifold_4P",
                 "PressureInlet", "Dessicator"],
                ["Dehydrator 115 V", "Dehydrator 220 V", "Tubing", "Regulator", "Manifold",
                 "Pressure Inlet", "Desiccator"],
                [[part("ZDH-115", G_DEHY, "Automatic waveguide dehydrator, 115 VAC"),
                  part("ZDH-220", G_DEHY, "Automatic waveguide dehydrator, 230 VAC"),
                  part("ZDT-38", G_DEHY, "3/8 inch polyethylene air tubing, per foot", "foot"),
                  part("ZDR-10", G_DEHY, "Pressure regulator, 0.5 psi"),
                  part("ZDM-4P", G_DEHY, "Four-port air manifold"),
                  part("ZDI-1", G_DEHY, "Pressure inlet fitting kit"),
                  part("ZDS-1", G_DEHY, "Desiccant cartridge")]])


def spare_parts(spares):
    out = []
    for name, cats in spares:
        sc = next(s[2] for s in SIZES if s[1] == name)
        for cat in cats.split(","):
            tag = {"Feed Spares": [("FW", "Feed window membrane"), ("OR", "Feed O-ring and gasket set")],
                   "Drive Spares": [("MTR", "Spare drive motor"), ("LS", "Limit switch kit")],
                   "Reflector Spares": [("PNL", "Spare reflector panel"), ("ADJ", "Panel adjuster set")]}[cat]
            for t, d in tag:
                out.append((f"ZSP-{sc}-{t}", f"{G_SPARE}/{name}/{cat}", f"{d}, {name}"))
    return out


def options_file():
    groups = {
        "F": [G_ANT, G_FEED, G_MOUNT, G_HEAT, G_OPT, G_IFL, G_DEHY, G_SPARE],
        "M": [G_ANT, G_FEED, G_MOTOR, G_HEAT, G_OPT, G_IFL, G_DEHY, G_SPARE],
    }
    sections = []
    for code, name, _, _, supp, _, kinds in SIZES:
        if not supp:
            continue
        g = list(groups["M" if "M" in kinds else "F"])
        if code not in (0, 1, 2, 4, 5):
            g = [x for x in g if x != G_MOUNT]
        sections.append((IDENTS[code], g))
    sections.sort(key=lambda s: s[0].upper())
    lines = ["; Catalog groups shown for each antenna size (sections sorted by name)"]
    for ident, g in sections:
        lines.append(f"[{ident}]")
        lines += g
        lines.append("")
    with open(os.path.join(DATA, "ZorOptions.dat"), "w", newline="\r\n", encoding="cp1252") as f:
        f.write("\n".join(lines))


def part_numbers(spares):
    lines = [
        "# Every catalog part number that the sample reference tables can produce.",
        "# Columns: part number | suggested catalog group | description | unit",
        "# unit: each, foot (sold by length: quantity in feet) or cable (catalog pattern ending",
        "# in (*): the planner prices it as a cable by length, base price plus price per foot).",
        "# Spare parts: groups \"Spares/<size name>/<category>\"; the planner finds them by the size's",
        "# display name and the categories of STD_Spares.dat.",
    ]
    for pn in sorted(parts, key=str.upper):
        g, d, u = parts[pn]
        lines.append(f"{pn}|{g}|{d}|{u}")
    for pn, g, d in spare_parts(spares):
        lines.append(f"{pn}|{g}|{d}|each")
    with open(os.path.join(DATA, "part_numbers.txt"), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


# ---- pictures ----------------------------------------------------------------------------------
def png(path, w, h, pixel):
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            raw += bytes(pixel(x, y))

    def chunk(t, d):
        c = struct.pack(">I", len(d)) + t + d
        return c + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def gif(path, w, h, palette, index):
    """A GIF of up to 128 colours; index(x, y) gives a palette index. The LZW stream restarts
    its table before it grows past 8-bit codes, so every code is 8 bits wide."""
    bits = 7
    clear, end = 1 << bits, (1 << bits) + 1
    codes, out, acc, n = [], bytearray(), 0, 0
    pixels = [index(x, y) for y in range(h) for x in range(w)]
    for i, px in enumerate(pixels):
        if i % 120 == 0:
            codes.append(clear)
        codes.append(px)
    codes.append(end)
    for c in codes:
        acc |= c << n
        n += bits + 1
        while n >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            n -= 8
    if n:
        out.append(acc & 0xFF)
    table = b"".join(bytes(c) for c in palette) + bytes(3 * ((1 << bits) - len(palette)))
    data = b"GIF89a" + struct.pack("<HHBBB", w, h, 0x80 | (bits - 1), 0, 0) + table
    data += b"," + struct.pack("<HHHHB", 0, 0, w, h, 0) + bytes([bits])
    for i in range(0, len(out), 255):
        block = out[i:i + 255]
        data += bytes([len(block)]) + block
    data += b"\x00;"
    with open(path, "wb") as f:
        f.write(data)


def controller_picture(path, tracking):
    """A rack-mounted antenna controller: a grey front panel with a display and buttons."""
    palette = [(214, 228, 240), (150, 156, 164), (60, 66, 74), (40, 150, 90), (220, 220, 224),
               (200, 80, 60)]
    w, h = 160, 90

    def index(x, y):
        if not (10 <= x < 150 and 25 <= y < 65):
            return 0
        if x in (10, 149) or y in (25, 64):
            return 2
        if 20 <= x < 80 and 33 <= y < 50:
            return 3 if (y - 33) % 6 < 4 and x < 70 else 2
        for b in range(4 if tracking else 2):
            bx = 92 + b * 14
            if bx <= x < bx + 9 and 36 <= y < 45:
                return 5 if b == 0 else 4
        return 1
    gif(path, w, h, palette, index)


SKY, DISH, RIM, MAST, GROUND = (214, 228, 240), (238, 240, 242), (70, 84, 100), (96, 104, 112), (120, 150, 96)


def antenna_picture(path, diameter):
    w, h = 200, 150
    r = 22 + diameter * 7  # dish half-width grows with the size
    cx, cy = 100, 66

    def pixel(x, y):
        if y > 128:
            return GROUND
        dx, dy = (x - cx) / r, (y - cy) / (r * 0.9)
        # dish seen from the front-left: an ellipse tilted back
        u = dx * math.cos(0.5) + dy * math.sin(0.5)
        v = -dx * math.sin(0.5) + dy * math.cos(0.5)
        d = (u / 1.0) ** 2 + (v / 0.45) ** 2
        if d <= 1.0:
            return RIM if d > 0.86 else DISH
        if abs(x - cx) <= 3 and cy < y <= 128:
            return MAST
        if 118 <= y <= 128 and abs(x - cx) <= 16:
            return MAST
        return SKY
    png(path, w, h, pixel)


def feed_picture(path, ports, colour):
    w, h = 120, 90

    def pixel(x, y):
        # a horn flaring to the right with its port stubs
        if 20 <= x <= 100:
            half = 8 + (x - 20) * 0.35
            if abs(y - 45) <= half:
                return colour if abs(y - 45) < half - 2 else RIM
        for p in range(ports):
            py = 25 + p * (40 // max(1, ports - 1)) if ports > 1 else 45
            if 6 <= x < 20 and abs(y - py) <= 3:
                return MAST
        return SKY
    png(path, w, h, pixel)


def pictures():
    os.makedirs(IMAGES, exist_ok=True)
    for code, name, sc, _, supp, _, _ in SIZES:
        if supp:
            antenna_picture(os.path.join(IMAGES, f"ant_{sc.lower()}.png"), float(name.split()[0]))
    for fname, ports, colour in [("feed_c.png", 2, (200, 120, 60)), ("feed_x.png", 2, (120, 90, 160)),
                                 ("feed_ku.png", 2, (70, 130, 190)), ("feed_ka.png", 2, (60, 160, 120)),
                                 ("feed_cku.png", 4, (180, 160, 60))]:
        feed_picture(os.path.join(IMAGES, fname), ports, colour)
    controller_picture(os.path.join(IMAGES, "KVR811 Antenna Controller.gif"), True)
    controller_picture(os.path.join(IMAGES, "KVR611 Antenna Controller.gif"), False)


def main():
    os.makedirs(DATA, exist_ok=True)
    antenna_sizes()
    descriptions(antennas() + feeds())
    motors()
    spares = options()
    cables()
    options_file()
    part_numbers(spares)
    pictures()


if __name__ == "__main__":
    main()
