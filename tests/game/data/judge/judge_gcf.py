#!/usr/bin/env python3
"""Reads a product configuration from its documented layout and checks that the engine read the
same sections and entries, and that the sample's prices and attract times are there."""

import json
import struct
import subprocess
import sys
import tempfile
from pathlib import Path


def u32(data, at):
    return struct.unpack_from("<I", data, at)[0]


def read_gcf(data):
    count, directory = u32(data, 0), u32(data, 4)
    assert count <= 256 and directory + 8 * count <= len(data), "bad section table"
    records = [(u32(data, directory + 8 * i), u32(data, directory + 8 * i + 4))
               for i in range(count)]
    bounds = sorted([offset for _, offset in records] + [len(data)])
    sections = []
    for ident, offset in records:
        end = next(b for b in bounds if b > offset)
        first, second = u32(data, offset), u32(data, offset + 4)
        entries = []
        if first > 0 and second == 8 and offset + 8 + 4 * first <= end:
            starts = [offset + u32(data, offset + 8 + 4 * i) for i in range(first)]
            for i, start in enumerate(starts):
                later = i + 1 < len(starts) and starts[i + 1] > start
                stop = starts[i + 1] if later else end
                assert start < end and stop <= len(data), "entry out of range"
                name_at = u32(data, start)
                name = b""
                if name_at < stop - start:
                    name = data[start + name_at:stop].split(b"\0")[0]
                entries.append({"name": name.decode("latin-1"), "start": start,
                                "size": stop - start})
        sections.append({"id": ident, "entries": entries, "offset": offset})
    return sections


def value(data, sections, name):
    for section in sections:
        if section["id"] != 10:
            continue
        for entry in section["entries"]:
            if entry["name"] == name:
                return u32(data, entry["start"] + 4)
        return None
    return None


def main():
    dump, image = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        gcf_path = Path(folder) / "product.gcf"
        json_path = Path(folder) / "engine.json"
        subprocess.run([dump, image, str(gcf_path), str(json_path)], check=True)
        data = gcf_path.read_bytes()
        engine = json.loads(json_path.read_text())
    ours = read_gcf(data)
    assert [s["id"] for s in ours] == [0, 4, 8, 10, 12, 14, 15], [s["id"] for s in ours]
    assert len(ours) == len(engine)
    for mine, theirs in zip(ours, engine):
        assert mine["id"] == theirs["id"]
        assert [(e["name"], e["start"], e["size"]) for e in mine["entries"]] == \
            [(e["name"], e["start"], e["size"]) for e in theirs["entries"]], mine["id"]
    prices = {name: value(data, ours, name)
              for name in ("initial", "car_wash", "oil_change", "wheel")}
    assert prices == {"initial": 20000, "car_wash": 50, "oil_change": 250, "wheel": 1500}, prices
    attract = next(s for s in ours if s["id"] == 0)
    assert ours[0]["entries"] == []
    assert (u32(data, attract["offset"]), u32(data, attract["offset"] + 4)) == (30, 60)
    names = [e["name"] for s in ours if s["id"] == 15 for e in s["entries"]]
    assert "achieve_complete" in names and "G_e_sun_0002" in names, names
    print(f"{image}: {len(ours)} sections, {sum(len(s['entries']) for s in ours)} entries agree")


if __name__ == "__main__":
    main()
