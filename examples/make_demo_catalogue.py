#!/usr/bin/env python3
"""Writes demo_catalogue.hash and demo_catalogue.fpfit, one made-up
focal-mechanism catalogue in the HASH fixed-column layout (one 114-column
line per event, no header) and the same events in the FPFIT layout (one
141-column line per event, no header).

Every value is invented for the demo; the output is the same on every run
(a small linear congruential generator, no library randomness).

Construction:
  * 36 events lie inside the box latitude 43..47 N, longitude 5..11 E, at
    least 0.2 degree from its edges.  The demo's answers keep exactly these
    36 with a latitude test 43..47 and a longitude test 5..11.
  * 8 more events lie outside that box: 4 beyond the latitude bounds (with a
    longitude inside 5..11) and 4 beyond the longitude bounds (with a
    latitude inside 43..47), each at least 0.3 degree from the edge.
  * Mechanisms follow the longitude of the epicentre inside the box: west
    of 7 E reverse faults (rake 70..110), from 7 to 9 E strike slip (rake
    near 0 or 180), east of 9 E normal faults (rake -110..-70), so that the
    stress symbols on the map change from west to east.
  * Events are dated from 2016 on, each one at least one day after the
    previous, so every beach-ball label is different.

The FPFIT file holds the same events in the same order: the same date,
hour, minute, identifier and plane-1 dip and rake, the HASH strike as a dip
direction (strike + 90), and the HASH seconds, epicentre, depth and
magnitude rounded (halves up) to the decimals of the FPFIT columns: seconds,
depth and magnitude to 0.01, latitude and longitude to 0.01 minute of arc.
Its number of picks and first misfit are the HASH number of polarities and
polarity misfit; its other quality columns (#PS, azgap, dist, RMStt, Eh, Ev,
Magtype, misfit2, stndist, ratio_p, Estrike, Edip, Erake, Cvgc, mult) have
no HASH counterpart and come from a second generator, so the HASH file does
not depend on them.  Each FPFIT line is written as mecsel writes it, so
reading the file and writing it back in the FPFIT layout gives the same
bytes.

Run:  python3 make_demo_catalogue.py  (from this folder or from anywhere;
the file is written beside this script).
"""

import os
from decimal import Decimal, ROUND_HALF_UP

LAT_MIN, LAT_MAX = 43.0, 47.0
LON_MIN, LON_MAX = 5.0, 11.0
N_INSIDE = 36
N_OUTSIDE = 8

DAYS_IN_MONTH = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]


class Lcg:
    """Numerical Recipes' 32-bit linear congruential generator."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (1664525 * self.state + 1013904223) & 0xFFFFFFFF
        return self.state

    def uniform(self, lo, hi):
        return lo + (hi - lo) * (self.next() / 4294967296.0)

    def integer(self, lo, hi):
        """An integer from lo to hi, both included."""
        return lo + self.next() % (hi - lo + 1)


def add_days(year, month, day, n):
    for _ in range(n):
        day += 1
        dim = DAYS_IN_MONTH[month - 1] + (1 if month == 2 and year % 4 == 0 else 0)
        if day > dim:
            day, month = 1, month + 1
            if month > 12:
                month, year = 1, year + 1
    return year, month, day


def mechanism(rng, lon):
    """Strike, dip, rake (whole degrees) for an epicentre at longitude lon."""
    strike = rng.integer(40, 140)
    if lon < 7.0:        # reverse
        return strike, rng.integer(30, 60), rng.integer(70, 110)
    if lon < 9.0:        # strike slip, left or right lateral
        rake = rng.integer(-15, 15)
        if rng.next() % 2:
            rake = 180 - rake if rake > 0 else -180 - rake
        return strike, rng.integer(70, 89), rake
    return strike, rng.integer(40, 70), rng.integer(-110, -70)   # normal


def record(ev):
    line = ("{year:4d} {month:2d} {day:2d} {hour:2d} {minute:2d} {sec:6.3f} "
            "{id:8d} {lat:9.5f} {lon:10.5f} {depth:7.3f} {mag:6.3f} "
            "{strike:4d} {dip:3d} {rake:4d} {rms1:3d} {rms2:3d} {npol:4d} "
            "{mfp:5.2f} {nsp:4d} {mfsp:5.2f} {qual}").format(**ev)
    assert len(line) == 114, line
    return line


def hundredths(text):
    """The decimal text rounded to 0.01, halves up, as an integer count."""
    return int((Decimal(text) * 100).to_integral_value(rounding=ROUND_HALF_UP))


def f2(cents, width):
    """cents / 100 with two decimals, right-justified in width columns."""
    sign = "-" if cents < 0 else ""
    return "{}{}.{:02d}".format(sign, abs(cents) // 100, abs(cents) % 100).rjust(width)


def deg_min(text):
    """Whole degrees and minutes (in 0.01) of abs(the decimal degrees)."""
    x = abs(Decimal(text))
    deg = int(x)
    cmin = int(((x - deg) * 60 * 100).to_integral_value(rounding=ROUND_HALF_UP))
    if cmin == 6000:
        deg, cmin = deg + 1, 0
    return deg, cmin


def fpfit_record(ev, extra):
    """The FPFIT line of the HASH event ev (its fields as the HASH line
    prints them) with the FPFIT-only quality columns of extra."""
    sec = "{:6.3f}".format(ev["sec"])
    lat = "{:9.5f}".format(ev["lat"])
    lon = "{:10.5f}".format(ev["lon"])
    latdeg, latmin = deg_min(lat)
    londeg, lonmin = deg_min(lon)
    csec = hundredths(sec)
    assert csec < 6000, sec
    line = ("{year:4d}{month:02d}{day:02d} {hour:02d}{minute:02d}{sec}"
            "{latdeg:3d}{lathem}{latmin}{londeg:4d}{londir}{lonmin}{depth}  {mag}"
            "{nps:3d}{azgap:4d}{dist}{rmstt}{eh}{ev}  {magtype} "
            "{dipdir:3d} {dip:2d}{rake:4d}  {misfit1} {npicks:3d} {misfit2} "
            "{stndist} {ratio}  {estrike:2d} {edip:2d} {erake:2d}{cvgc}{mult}{id:10d}").format(
        year=ev["year"], month=ev["month"], day=ev["day"],
        hour=ev["hour"], minute=ev["minute"], sec=f2(csec, 6),
        latdeg=latdeg, lathem="S" if lat.strip().startswith("-") else " ",
        latmin=f2(latmin, 5),
        londeg=londeg, londir=" " if lon.strip().startswith("-") else "E",
        lonmin=f2(lonmin, 5),
        depth=f2(hundredths("{:7.3f}".format(ev["depth"])), 7),
        mag=f2(hundredths("{:6.3f}".format(ev["mag"])), 5),
        dipdir=ev["strike"] + 90, dip=ev["dip"], rake=ev["rake"],
        misfit1=f2(hundredths("{:5.2f}".format(ev["mfp"])), 4),
        npicks=ev["npol"], id=ev["id"], **extra)
    assert len(line) == 141, line
    return line


def fpfit_extra(rng, npol):
    """The FPFIT quality columns that the HASH layout does not have."""
    def tenths(lo, hi, width):
        v = rng.integer(lo, hi)
        return "{}.{}".format(v // 10, v % 10).rjust(width)
    return dict(nps=npol + rng.integer(0, 12), azgap=rng.integer(40, 220),
                dist=tenths(10, 400, 5), rmstt=f2(rng.integer(2, 40), 5),
                eh=tenths(2, 30, 5), ev=tenths(3, 50, 5), magtype="L",
                misfit2=f2(rng.integer(0, 60), 5), stndist=f2(rng.integer(30, 95), 4),
                ratio=f2(rng.integer(0, 50), 4), estrike=rng.integer(5, 40),
                edip=rng.integer(5, 40), erake=rng.integer(5, 40), cvgc=" ",
                mult="*" if rng.integer(0, 7) == 0 else " ")


def main():
    rng = Lcg(20240417)
    places = []
    for _ in range(N_INSIDE):
        places.append((rng.uniform(LAT_MIN + 0.2, LAT_MAX - 0.2),
                       rng.uniform(LON_MIN + 0.2, LON_MAX - 0.2)))
    outside = [
        (LAT_MIN - rng.uniform(0.3, 1.0), rng.uniform(6.0, 10.0)),   # south
        (LAT_MIN - rng.uniform(0.3, 1.0), rng.uniform(6.0, 10.0)),
        (LAT_MAX + rng.uniform(0.3, 1.0), rng.uniform(6.0, 10.0)),   # north
        (LAT_MAX + rng.uniform(0.3, 1.0), rng.uniform(6.0, 10.0)),
        (rng.uniform(44.0, 46.0), LON_MIN - rng.uniform(0.3, 1.0)),  # west
        (rng.uniform(44.0, 46.0), LON_MIN - rng.uniform(0.3, 1.0)),
        (rng.uniform(44.0, 46.0), LON_MAX + rng.uniform(0.3, 1.0)),  # east
        (rng.uniform(44.0, 46.0), LON_MAX + rng.uniform(0.3, 1.0)),
    ]
    assert len(outside) == N_OUTSIDE
    # Outside events are spread among the inside ones: every fifth line.
    order = []
    for i, p in enumerate(places):
        order.append(p)
        if i % 5 == 4 and outside:
            order.append(outside.pop(0))
    order.extend(outside)

    year, month, day = 2016, 1, 1
    lines = []
    fpfit_rng = Lcg(20240418)
    fpfit_lines = []
    for k, (lat, lon) in enumerate(order):
        year, month, day = add_days(year, month, day, rng.integer(1, 40))
        strike, dip, rake = mechanism(rng, lon)
        ev = dict(year=year, month=month, day=day,
                  hour=rng.integer(0, 23), minute=rng.integer(0, 59),
                  sec=rng.integer(0, 59999) / 1000.0,
                  id=1001 + k, lat=lat, lon=lon,
                  depth=rng.uniform(2.0, 20.0), mag=rng.uniform(2.0, 4.5),
                  strike=strike, dip=dip, rake=rake,
                  rms1=rng.integer(8, 30), rms2=rng.integer(8, 30),
                  npol=rng.integer(10, 60), mfp=rng.uniform(0.0, 0.3),
                  nsp=rng.integer(0, 20), mfsp=rng.uniform(0.0, 0.4),
                  qual="ABCD"[rng.integer(0, 3)])
        lines.append(record(ev))
        fpfit_lines.append(fpfit_record(ev, fpfit_extra(fpfit_rng, ev["npol"])))

    here = os.path.dirname(os.path.abspath(__file__))
    for name, text in (("demo_catalogue.hash", lines), ("demo_catalogue.fpfit", fpfit_lines)):
        with open(os.path.join(here, name), "w", newline="\n") as f:
            f.write("\n".join(text) + "\n")


if __name__ == "__main__":
    main()
