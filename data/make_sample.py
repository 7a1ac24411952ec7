#!/usr/bin/env python3
"""Writes the sample Rezured.dat and Health.dat that the program ships with.

The runs span two years: training runs of 2 to 10 miles three or four times a
week, and a race now and then at 5K, 10K, half and full marathon. The health
log holds weekly readings of weight and resting pulse drifting slowly down.
Run it from this folder; the output is the same every time.
"""
import datetime
import random

MONTHS = ["January ", "February ", "March ", "April ", "May ", "June ", "July ",
          "August ", "September ", "October ", "November ", "December "]

def number(value):
    """A number as the data files write it: no blank, no trailing '.0', '.5' not '0.5'."""
    if value == int(value):
        return str(int(value))
    text = ("%.7g" % value)
    return text[1:] if text.startswith("0.") else text

def runs():
    rnd = random.Random(1995)
    races = {
        datetime.date(2025, 4, 12): (3, 1, "Spring 5K, windy"),
        datetime.date(2025, 6, 21): (6, 2, "Midsummer 10K"),
        datetime.date(2025, 10, 5): (13, 1, "City half, new best"),
        datetime.date(2026, 3, 14): (3, 1, "St. Patrick's 5K"),
        datetime.date(2026, 5, 2): (6, 2, "Lakeside 10K, hot"),
        datetime.date(2026, 10, 18): (26, 2, "First marathon, cramps at 20"),
    }
    comments = ["", "", "", "", "Easy pace", "Hills, tired legs", "Track, 4 x 800",
                "Rain, cold", "Felt great", "Trail, muddy", "Coffee at the caf\u00e9 after"]
    day = datetime.date(2025, 1, 4)
    end = datetime.date(2026, 12, 19)
    out = []
    while day <= end:
        if day in races:
            miles, tenths, comment = races[day]
            pace = {3: 455, 6: 470, 13: 495, 26: 540}[miles]
            kind = "R"
        else:
            miles, tenths = rnd.randint(2, 10), rnd.randint(0, 9)
            pace = rnd.randint(500, 600)
            comment = rnd.choice(comments)
            if miles >= 8 and rnd.random() < 0.4:
                comment = "Long run with Sam \u2013 steady"
            kind = "T"
        seconds = round(pace * (miles + tenths / 10))
        minutes, secs = divmod(seconds, 60)
        if rnd.random() < 0.1:
            secs += 0.5
        out.append((day, minutes, secs, miles, tenths, comment, kind))
        day += datetime.timedelta(days=rnd.randint(9, 14))
        for race in races:
            if out[-1][0] < race < day:
                day = race
    return out

def write_runs():
    lines = []
    for i, (day, minutes, secs, miles, tenths, comment, kind) in enumerate(runs(), start=1):
        lines.append('%d,"%s",%d,%d,%d,%s,%d,%d,"%s","%s"\r\n' % (
            i, MONTHS[day.month - 1], day.day, day.year, minutes, number(secs), miles, tenths, comment, kind))
    with open("Rezured.dat", "wb") as f:
        f.write("".join(lines).encode("cp1252"))
    return len(lines)

def write_health():
    rnd = random.Random(58)
    day = datetime.date(2025, 1, 5)
    weight, pulse = 184.0, 64.0
    lines = []
    while len(lines) < 40:
        weight += rnd.uniform(-1.4, 0.9)
        pulse += rnd.uniform(-0.8, 0.6)
        lines.append('"%s",%d,%d,%d,%d\r\n' % (MONTHS[day.month - 1], day.day, day.year, round(weight), round(pulse)))
        day += datetime.timedelta(days=rnd.randint(14, 21))
    with open("Health.dat", "wb") as f:
        f.write("".join(lines).encode("cp1252"))
    return len(lines)

if __name__ == "__main__":
    print("runs:", write_runs(), "readings:", write_health())
