"""The Python module's speed (a benchmark, not a test; figures in BENCHMARKS.md).

    PYTHONPATH=build/python /usr/bin/python3 bench/python/bench_python.py build

1. 10^7 day numbers to Egyptian dates and back, against a plain C++ loop
   over the same arithmetic (bench/python/plain_loop.cpp, built here), into
   arrays written before and into new ones as the module's results are;
2. python3-convertdate per date on the same days (a sample of them), best
   of three as kovra's figures;
3. convert_many over 10^6 lines against the command's batch to a file, the
   two in turn, medians of five runs each.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

import numpy as np

import kovra

build = sys.argv[1] if len(sys.argv) > 1 else "build"
here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(os.path.dirname(here))


def best(f, repeat=3):
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        f()
        times.append(time.perf_counter() - start)
    return min(times)


n = 10**7
rng = np.random.default_rng(1)
days = rng.integers(kovra.FIRST_DAY, kovra.LAST_DAY + 1, n, dtype=np.int64)
years, months, mdays = kovra.egyptian.from_jdn(days)
t_from = best(lambda: kovra.egyptian.from_jdn(days))
t_to = best(lambda: kovra.egyptian.to_jdn(years, months, mdays))

with tempfile.TemporaryDirectory() as scratch:
    plain = os.path.join(scratch, "plain_loop")
    # At the optimisation of the module's Release build (-O3), as the library's loops are compiled.
    subprocess.run(["c++", "-O3", "-std=c++20", f"-I{root}", f"-I{root}/include", os.path.join(here, "plain_loop.cpp"),
                    "-o", plain], check=True)
    out = subprocess.run([plain, str(n)], check=True, capture_output=True, text=True).stdout.split()
    c_from, c_to, c_checked, c_from_new, c_checked_new, c_to_new = map(float, out)

print(f"10^7 day numbers to Egyptian dates: kovra.egyptian.from_jdn {t_from:.3f} s, plain C++ loop {c_from:.3f} s "
      f"({t_from / c_from:.2f}x), into new arrays as the module's {c_from_new:.3f} s ({t_from / c_from_new:.2f}x)")
print(f"10^7 Egyptian dates to day numbers: kovra.egyptian.to_jdn {t_to:.3f} s, plain C++ loop {c_to:.3f} s "
      f"({t_to / c_to:.2f}x), with the checks to_jdn makes {c_checked:.3f} s ({t_to / c_checked:.2f}x), "
      f"into a new array as the module's {c_to_new:.3f} s ({t_to / c_to_new:.2f}x) and with the checks "
      f"{c_checked_new:.3f} s ({t_to / c_checked_new:.2f}x)")

try:
    from convertdate import armenian, coptic, gregorian, julian
except ImportError:
    julian = None
if julian is not None:
    # convertdate's Armenian dates begin with the era, 11 July A.D. 552.
    armenian_days = days[days >= 1922868]
    for name, theirs, ours in (("julian", julian, days), ("gregorian", gregorian, days),
                               ("alexandrian", coptic, days), ("armenian", armenian, armenian_days)):
        sample = ours[:200000].tolist()
        t_theirs = best(lambda: [theirs.from_jd(float(d)) for d in sample]) / len(sample)  # best of three, as ours
        t_ours = best(lambda: getattr(kovra, name).from_jdn(ours)) / len(ours)
        print(f"{name} from the day number per date: convertdate {t_theirs * 1e9:.0f} ns, kovra arrays "
              f"{t_ours * 1e9:.1f} ns ({t_theirs / t_ours:.0f}x)")

m = 10**6
names = ["Thoth", "Phaophi", "Hathyr", "Choiak", "Tybi", "Mecheir", "Phamenoth", "Pharmouthi", "Pachons", "Payni",
         "Epeiph", "Mesore"]
lines = [f"{names[i % 12]} {1 + i % 30} {1 + i % 2199} AD" for i in range(m)]
with tempfile.TemporaryDirectory() as scratch:
    source = os.path.join(scratch, "dates.txt")
    with open(source, "w") as f:
        f.write("\n".join(lines) + "\n")
    target = os.path.join(scratch, "dates.csv")

    def batch():
        with open(source) as i, open(target, "w") as o:
            subprocess.run([os.path.join(build, "kovra"), "convert", "--batch", "--format=csv"], stdin=i, stdout=o,
                           check=True)

    # In turn, so that a busy moment of a shared machine falls on both.
    many_times, batch_times = [], []
    for _ in range(5):
        many_times.append(best(lambda: kovra.convert_many(lines), 1))
        batch_times.append(best(batch, 1))
    t_many, t_batch = statistics.median(many_times), statistics.median(batch_times)
print(f"10^6 lines: kovra.convert_many to a DataFrame {t_many:.2f} s, kovra convert --batch --format=csv to a file "
      f"{t_batch:.2f} s ({t_many / t_batch:.2f}x), medians of five")
