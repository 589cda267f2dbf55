#!/usr/bin/env python3
"""Writes the sample catalog data/M_lom.dat and data/Add_Charges.dat from data/part_numbers.txt.

Prices are fictional but steady: each part's price comes from its kind, its size and a hash of
its part number, so a rerun gives the same files. Every part number of the list is in the
catalog, so a sample quote prints no "Part Not Found" line.
"""
import hashlib
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data")

# Exchange rates from US dollars for the seven other price slots.
RATES = [("Can", 1.36), ("Dm", 1.96), ("Euro", 0.92), ("Yen", 149.5), ("GBP", 0.79),
         ("Brzl", 4.95), ("Chna", 7.25)]

# catalog group -> (product category, discount group, discount, availability)
GROUPS = {
    "Antennas": ("Antenna", "ANT", 0.10, "B"),
    "Feeds": ("Feeds", "FEED", 0.10, "B"),
    "Motorization": ("Motorization", "MOT", 0.05, "C"),
    "Mounts": ("Antenna Mount", "MNT", 0.05, "A"),
    "Heating and De-Icing": ("Antenna Heating", "HEAT", 0.05, "C"),
    "Options": ("Standard Options", "OPT", 0.0, "A"),
    "IFL Cable and Waveguide": ("IFL Cable and RF Waveguide", "IFL", 0.15, "A"),
    "Dehydrators": ("Dehydrators", "DEHY", 0.05, "A"),
    "Spares": ("Standard Spares", "SPR", 0.0, "A"),
}
GROUP_ORDER = ["Antennas", "Feeds", "Motorization", "Mounts", "Heating and De-Icing", "Options",
               "IFL Cable and Waveguide", "Dehydrators", "Spares"]

# Parts with a specification record in one of the spec-master family files of data/optional/.
SPECMASTER = {
    "ZA12-KU": "MWAnts", "ZA18-KU": "MWAnts", "ZA24-KU-F": "MWAnts",
    "ZCN-N400": "CoaxConn", "ZCN-F11": "CoaxConn",
    "ZCX-LMR400": "FlexCoax", "ZCX-RG11": "FlexCoax",
    "ZEW-52": "FlexEW", "ZEW-77": "FlexEW", "ZEW-90": "FlexEW", "ZEW-180": "FlexEW",
}

BANDS = [  # (pattern in the description, first and last frequency)
    ("Universal Ku", "10.70 GHz", "14.50 GHz"), ("Extended C", "3.400 GHz", "6.725 GHz"),
    ("C/Ku", "3.625 GHz", "14.50 GHz"), ("Ka-Band", "17.70 GHz", "31.00 GHz"),
    ("Ku-Band", "10.95 GHz", "14.50 GHz"), ("C-Band", "3.625 GHz", "6.425 GHz"),
    ("X-Band", "7.250 GHz", "8.400 GHz"),
]


def jitter(part, lo, hi):
    h = int(hashlib.sha1(part.encode()).hexdigest()[:8], 16) / 0xFFFFFFFF
    return lo + (hi - lo) * h


def size_of(desc):
    m = re.search(r"(\d+\.\d) (?:Meter|m )", desc)
    return float(m.group(1)) if m else 3.0


def band_of(desc):
    for pat, _, _ in BANDS:
        if pat in desc:
            return pat
    return ""


def list_round(p):
    """Rounds a list price the way a price book shows it: cents below 100, whole dollars below
    1,000, fives below 10,000, tens above."""
    if p < 100:
        return round(p, 2)
    if p < 1000:
        return float(round(p))
    if p < 10000:
        return 5.0 * round(p / 5)
    return 10.0 * round(p / 10)


# Relative cost of the same hardware by band: Ku and Ka reflectors need a finer surface, X-band
# (military) and the dual and extended bands need more elaborate feeds.
ANTENNA_BAND = {"C-Band": 1.0, "Extended C": 1.06, "X-Band": 1.22, "Ku-Band": 1.06,
                "Universal Ku": 1.1, "Ka-Band": 1.32, "C/Ku": 1.18}
FEED_BAND = {"C-Band": 1.0, "Extended C": 1.12, "X-Band": 1.35, "Ku-Band": 0.95,
             "Universal Ku": 1.1, "Ka-Band": 1.45, "C/Ku": 1.7}

# Per-foot list prices by family: (low, high) band of the hash jitter.
PER_FOOT = {"ZEW-52": (44, 52), "ZEW-77": (38, 45), "ZEW-90": (40, 47), "ZEW-180": (55, 66),
            "ZCX-RG11": (0.85, 1.15), "ZCX-LMR400": (1.55, 1.95), "ZDT-38": (0.45, 0.75)}

# Parts priced alone (no size or band in the price): (low, high) band of the jitter.
FIXED = {
    "ZAC-3100T": (8800, 10400),      # tracking controller
    "ZAIC-1": (950, 1250),           # anti-icing controller, manual
    "ZAIC-2": (2600, 3200),          # anti-icing controller, automatic with snow sensor
    "ZSS-24P-E": (1700, 2000),       # heated snow shield
    "ZSS-24P-H": (2450, 2850),
    "ZCN-F11": (3.2, 4.6),           # F connector
    "ZCN-N400": (9.5, 13.5),         # N connector
    "ZTL-F11": (42, 68),             # strip and crimp tools
    "ZTL-N400": (145, 195),
    "ZGK-F11": (24, 36),             # coax grounding kits
    "ZGK-N400": (32, 46),
    "ZAA-F": (18, 32),               # coax right-angle adapter kits
    "ZAA-N": (34, 52),
    "ZHK-F11": (28, 42),             # coax hanger kits, 10 hangers
    "ZHK-N400": (38, 56),
    "ZWF-F": (95, 140),              # coax wall/roof feed-throughs
    "ZWF-N": (120, 170),
    "ZDH-115": (4300, 4700),         # dehydrators: the same unit for either mains voltage
    "ZDH-220": (4400, 4800),
    "ZDR-10": (95, 150),
    "ZDM-4P": (140, 220),
    "ZDI-1": (38, 70),
    "ZDS-1": (48, 75),
    "ZEL-1": (1150, 1450),           # aircraft warning light kit
    "ZCT-100": (14, 22),             # UV-resistant cable ties, pack of 100
}

# Waveguide accessories by kind (the last part of ZEW-<family>-<kind> and the prefixes ZAA, ZHK,
# ZWF of the waveguide families).
WAVEGUIDE_KIT = {"CPR": (395, 560), "GK": (68, 105), "TK": (240, 380), "ZAA": (185, 320),
                 "ZHK": (95, 150), "ZWF": (260, 420)}


def antenna_kinds():
    """Antenna part number -> Fixed, SemiFixed or Motorized, from the antenna table."""
    kinds = {}
    with open(os.path.join(DATA, "Antennas.dat"), encoding="cp1252") as f:
        for line in f.read().splitlines()[2:]:
            cols = line.split("|")
            if len(cols) > 2 and line[:1] not in " #;[^`{~":
                kinds[cols[2]] = cols[1]
    return kinds


ANTENNA_KIND = antenna_kinds()


def us_price(part, group, desc, unit):
    """The US list price: a base for the kind of part, scaled by antenna size where the part
    grows with the reflector, and a hash of the part number for a steady spread within the kind."""
    if unit == "cable":
        return 0.0  # the planner prices control cables by length
    if unit == "foot":
        return round(jitter(part, *PER_FOOT[part]), 2)
    if part in FIXED:
        return list_round(jitter(part, *FIXED[part]))
    s = size_of(desc)
    band = band_of(desc)
    j = jitter(part, 0.94, 1.07)
    if part.startswith("ZEW-"):
        return list_round(jitter(part, *WAVEGUIDE_KIT[part.rsplit("-", 1)[1]]))
    if part[:3] in ("ZAA", "ZHK", "ZWF"):
        return list_round(jitter(part, *WAVEGUIDE_KIT[part[:3]]))
    if group == "Antennas":
        if part.startswith("ZAB"):  # anchor bolt kit
            return list_round(115 * s ** 1.35 * j)
        if part.startswith("ZTK"):  # foundation template kit
            return list_round(160 * s ** 1.35 * j)
        # Reflector and mount grow with the area and the backing structure: about size^1.8.
        p = 2150 * s ** 1.8 * ANTENNA_BAND[band] * jitter(part, 0.97, 1.04)
        if "Transportable" in desc:
            p *= 1.3
        kind = ANTENNA_KIND.get(part, "Fixed")
        if kind == "SemiFixed":
            p *= 1.08  # bearings and drive mountings ready for the motor kit
        elif kind == "Motorized":
            p *= 1.2   # motorizable mount; the drive system is a part of its own
        if "type approved" in desc:
            p *= 1.25  # operator verification and the built-in feed
        return list_round(p)
    if group == "Feeds":
        if part.startswith("ZXA"):  # cross-axis alignment kit
            return list_round(620 * s ** 0.6 * (1.5 if part.endswith("-4") else 1.0) * j)
        if part.startswith("ZXP"):  # cross-polarization adjust kit
            return list_round(480 * s ** 0.6 * (1.5 if part.endswith("-4") else 1.0) * j)
        p = 430 * s ** 0.8 * FEED_BAND[band] * j
        if "4-port" in desc:
            p *= 2.4
        if "circular" in desc:
            p *= 1.35
        elif "colinear" in desc:
            p *= 1.12
        if "receive-only" in desc:
            p *= 0.72
        return list_round(p)
    if group == "Motorization":
        if part.startswith("ZMD"):  # drive system
            p = 2500 * s ** 1.1 * j
            p *= {"M": 1.0, "H": 1.35, "ST": 1.22}[part.split("-")[2]]
            if part.endswith("-380"):
                p *= 1.04
            return list_round(p)
        if part.startswith("ZLC"):  # local motor control kit
            return list_round(1350 * s ** 0.5 * j)
        if part.startswith("ZPD"):  # polarization drive
            return list_round(1150 * s ** 0.55 * j)
        if part.startswith("ZRK"):  # position resolver kit
            return list_round(880 * s ** 0.5 * j)
    if group == "Mounts":
        return list_round(140 * s ** 1.5 * (1.4 if part.endswith("-VF") else 1.0) * j)
    if group == "Heating and De-Icing":
        if part.startswith("ZFH"):  # feed heater
            return list_round(380 * s ** 0.5 * (1.3 if part.endswith("-KA") else 1.0) * j)
        if part.startswith("ZAI"):  # anti-icing pads over the reflector
            return list_round(620 * s ** 1.6 * j)
        if part.startswith("ZHA"):  # hot-air or electric de-icing kit
            kind = {"WE": 1.0, "WG": 1.12, "FE": 1.3}[part.split("-")[2]]
            return list_round(1050 * s ** 1.5 * kind * j)
    if group == "Options":
        if part.startswith("ZLR"):  # lightning rod kit
            return list_round(140 * s ** 0.8 * j)
        if part.startswith("ZOP"):  # ocean export packaging
            return list_round(190 * s ** 1.5 * j)
        if part.startswith("ZFW"):  # feed window
            return list_round(58 * s ** 0.7 * j)
        if part.startswith("ZLK"):  # LNA/LNB bracket; the redundant kit carries a switch plate
            return list_round((520 if part.endswith("-R") else 135) * FEED_BAND[band] * j)
    if group == "Spares":
        kind = part.rsplit("-", 1)[1]
        base, exp = {"FW": (24, 0.8), "OR": (18, 0.8), "MTR": (780, 0.9), "LS": (110, 0.6),
                     "PNL": (380, 0.95), "ADJ": (150, 0.7)}[kind]
        return list_round(base * s ** exp * j)
    sys.exit("no price rule for %s (%s)" % (part, group))


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".") if v else "0"


def main():
    rows = []
    with open(os.path.join(DATA, "part_numbers.txt"), encoding="cp1252") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if not line or line.startswith("#"):
                continue
            part, group, desc, unit = line.split("|")
            rows.append((part, group, desc, unit))

    header = ["PartNo", "Desc", "ProdCat", "DiscGrps", "DiscCats", "Discount", "USPrice"]
    header += [n + "_price" for n, _ in RATES] + [n + "_price_meas" for n, _ in RATES]
    header += ["BegFreq", "EndingFreq", "XRef", "Avail_Code", "AddtlCost", "Specmaster"]
    captions = ["Part Number", "Description", "Product Category", "Discount Group",
                "Discount Category", "Discount", "US List"]
    captions += [n + " List" for n, _ in RATES] + [n + " per Foot" for n, _ in RATES]
    captions += ["Begin Frequency", "End Frequency", "Cross Reference", "Availability",
                 "Additional Cost", "Spec Master"]

    def entry_line(part, group, desc, unit):
        top = group.split("/")[0]
        prodcat, discgrp, disc, avail = GROUPS[top]
        us = us_price(part, top, desc, unit)
        cols = [part, desc, prodcat, discgrp, unit.upper(), fmt(disc), fmt(us)]
        cols += [fmt(round(us * r, 2)) for _, r in RATES]
        cols += [fmt(round(us * r, 2)) if unit == "foot" else "0" for _, r in RATES]
        beg = end = ""
        if top in ("Antennas", "Feeds"):
            for pat, b, e in BANDS:
                if pat in desc:
                    beg, end = b, e
                    break
        xref = "VX-" + part[1:] if top in ("Antennas", "Feeds") else ""
        cols += [beg, end, xref, avail, "0"]
        if part in SPECMASTER:  # the other lines leave the last column out
            cols.append(SPECMASTER[part])
        return "|".join(cols)

    out = ["|".join(header), "|".join(captions),
           "; Zor List of Materials - fictional sample catalog. Prices in the eight catalog",
           "; currencies; cable patterns ending in (*) are priced by length by the planner.",
           ";"]
    for top in GROUP_ORDER:
        members = [r for r in rows if r[1].split("/")[0] == top]
        if not members:
            continue
        out.append("[%s]" % top)
        if top != "Spares":
            out += [entry_line(*r) for r in members]
            continue
        sizes = []
        for r in members:
            size = r[1].split("/")[1]
            if size not in sizes:
                sizes.append(size)
        for size in sizes:
            out.append("{%s}" % size)
            cats = []
            for r in members:
                if r[1].split("/")[1] == size and r[1].split("/")[2] not in cats:
                    cats.append(r[1].split("/")[2])
            for cat in cats:
                out.append("~%s~" % cat)
                out += [entry_line(*r) for r in members if r[1] == "Spares/%s/%s" % (size, cat)]
    with open(os.path.join(DATA, "M_lom.dat"), "w", encoding="cp1252", newline="\r\n") as f:
        f.write("\n".join(out) + "\n")

    charges = [
        ("ZA93-C-M", "ZCHG-CRATE-93", "Export crating, 9.3 Meter reflector panels", 3850),
        ("ZA93-KU-M", "ZCHG-CRATE-93", "Export crating, 9.3 Meter reflector panels", 3850),
        ("ZA93-CKU-M", "ZCHG-CRATE-93", "Export crating, 9.3 Meter reflector panels", 3850),
        ("ZA93-C-TI", "ZCHG-TA-93", "INTELSAT verification test witness fee", 5200),
        ("ZA65-C-M", "ZCHG-CRATE-65", "Export crating, 6.5 Meter reflector panels", 2400),
        ("ZA65-KU-M", "ZCHG-CRATE-65", "Export crating, 6.5 Meter reflector panels", 2400),
        ("ZA65-KA-M", "ZCHG-CRATE-65", "Export crating, 6.5 Meter reflector panels", 2400),
        ("ZAC-3100T", "ZCHG-COMM-TRK", "Tracking controller commissioning, one site day", 1650),
        ("ZDH-115", "ZCHG-HAZ", "Hazardous goods shipping, desiccant", 85),
        ("ZDH-220", "ZCHG-HAZ", "Hazardous goods shipping, desiccant", 85),
    ]
    known = {r[0] for r in rows}
    lines = ["SourcePart|AddPart|Description|Price",
             "Quoted Part|Charge Part|Charge Description|Price"]
    for src, add, desc, price in charges:
        if src not in known:
            sys.exit("charge source %s is not a catalog part" % src)
        lines.append("%s|%s|%s|%s" % (src, add, desc, fmt(price)))
    with open(os.path.join(DATA, "Add_Charges.dat"), "w", encoding="cp1252", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
