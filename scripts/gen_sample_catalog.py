#!/usr/bin/env python3
"""Writes the sample catalog data/M_lom.dat and data/Add_Charges.dat from data/part_numbers.txt.

Prices are fictional but steady: each part's price comes from its kind, its size and a hash of
its part number, so a rerun gives the same files. Two part numbers are left out on purpose (see
MISSING) so that the planner shows "Part Not Found : Call for Price and Availability".
"""
import hashlib
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data")

MISSING = {"ZEL-1", "ZCT-100"}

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
    m = re.search(r"(\d+\.\d) Meter", desc)
    return float(m.group(1)) if m else 3.0


def us_price(part, group, desc, unit):
    if unit == "cable":
        return 0.0  # the planner prices control cables by length
    if unit == "foot":
        if part.startswith("ZEW"):
            return round(jitter(part, 14, 38), 2)
        if part.startswith("ZCX"):
            return round(jitter(part, 1.1, 2.9), 2)
        return round(jitter(part, 0.45, 0.95), 2)
    s = size_of(desc)
    if group == "Antennas":
        p = 2400 * s ** 1.65 * jitter(part, 0.95, 1.1)
        if "motorized" in desc:
            p *= 1.35
        if "type approved" in desc:
            p *= 1.25
        return round(p, -1)
    if group == "Feeds":
        return round(650 * s ** 1.2 * jitter(part, 0.8, 1.6), 0)
    if group == "Motorization":
        return round(jitter(part, 1800, 16500), 0)
    if group == "Mounts":
        return round(380 * s * jitter(part, 0.9, 1.2), 0)
    if group == "Heating and De-Icing":
        return round(900 * s ** 1.3 * jitter(part, 0.8, 1.5), 0)
    if group == "Options":
        return round(jitter(part, 95, 2400), 2)
    if group == "IFL Cable and Waveguide":
        return round(jitter(part, 18, 640), 2)
    if group == "Dehydrators":
        return round(jitter(part, 4200, 7800) if part.startswith("ZDH") else jitter(part, 35, 480), 2)
    return round(jitter(part, 45, 2800), 2)  # spares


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
        members = [r for r in rows if r[1].split("/")[0] == top and r[0] not in MISSING]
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
