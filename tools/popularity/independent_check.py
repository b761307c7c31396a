#!/usr/bin/env python3
"""Independent check of the quota forecast: fits the same kind of model from the CSV history
with plain Python (no numpy, its own solver: Gauss-Jordan on the uncentred system with an
unpenalised intercept column) and prints the model line and row factors in the CLI's format.

    tools/popularity/independent_check.py sa ROWFILE [DATADIR]

Compare with: kugelwerk-cli popularity --day sa --rows ROWFILE
"""
import csv, math, os, sys

day = sys.argv[1]
rowfile = sys.argv[2]
datadir = sys.argv[3] if len(sys.argv) > 3 else os.path.join(os.path.dirname(__file__), '..', '..', 'data')
name = 'saturday' if day == 'sa' else 'wednesday'
draws = {r['date']: r for r in csv.DictReader(open(os.path.join(datadir, f'draws_{name}.csv')))}
quotas = list(csv.DictReader(open(os.path.join(datadir, f'quotas_{name}.csv'))))

samples = []
for q in quotas:
    d = q['date']
    if d < '2013-05-04' or d not in draws:
        continue
    vals = [float(q[c]) if q[c] else 0.0 for c in ('k8', 'k6', 'k4')]  # 3, 4, 5 Richtige
    if min(vals) <= 0:
        continue
    nums = [int(draws[d][f'n{i}']) for i in range(1, 7)]
    samples.append((d, nums, [math.log(v) for v in vals]))
samples.sort()

def features(nums, date):
    x = [0.0] * 49
    for n in nums:
        x[n - 1] = 1.0
    s = set(nums)
    birthday = sum(1 for n in nums if n <= 31)
    consecutive = sum(1 for n in nums if n + 1 in s and n < 49)
    lines = {}
    for n in nums:
        r, c = divmod(n - 1, 7)
        for key in (('r', r), ('c', c), ('d', r - c), ('a', r + c)):
            lines[key] = lines.get(key, 0) + 1
    line = max(0, max(lines.values()) - 2)
    step = 1.0 if date >= '2020-09-23' else 0.0
    return x, [birthday, consecutive, line], step

X = [features(n, d) for d, n, _ in samples]

def design(i, mask):
    x, pats, step = X[i]
    return [1.0] + x + [p for g, p in enumerate(pats) if mask >> g & 1] + [step]

def solve(a, b):
    n = len(a)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(m[r][c]))
        m[c], m[p] = m[p], m[c]
        for r in range(n):
            if r != c and m[r][c] != 0:
                f = m[r][c] / m[c][c]
                for k in range(c, n + 1):
                    m[r][k] -= f * m[c][k]
    return [m[i][n] / m[i][i] for i in range(n)]

def fit(rows, k, mask, lam):
    D = [design(i, mask) for i in rows]
    p = len(D[0])
    # drop columns constant on these draws (the 2020 step in an early prefix)
    keep = [j for j in range(p) if j == 0 or len({r[j] for r in D}) > 1]
    a = [[sum(r[i] * r[j] for r in D) for j in keep] for i in keep]
    b = [sum(r[i] * samples[row][2][k] for r, row in zip(D, rows)) for i in keep]
    for t, j in enumerate(keep):
        if 1 <= j <= p - 2:  # numbers and patterns penalised; intercept and 2020 step not
            a[t][t] += lam
    w = solve(a, b)
    full = [0.0] * p
    for t, j in enumerate(keep):
        full[j] = w[t]
    return full

def predict(w, i, mask):
    return sum(a * b for a, b in zip(w, design(i, mask)))

n = len(samples)
ntr = n * 7 // 10
nch = ntr * 7 // 10
lams = [0.1 * 2 ** i for i in range(16)]
models, r2s = [], []
for k in range(3):
    best = None
    for mask in range(8):
        for lam in lams:
            w = fit(range(nch), k, mask, lam)
            res = [samples[i][2][k] - predict(w, i, mask) for i in range(nch, ntr)]
            mu = sum(res) / len(res)
            e = sum((v - mu) ** 2 for v in res)
            if best is None or e < best[0]:
                best = (e, mask, lam)
    _, mask, lam = best
    w = fit(range(ntr), k, mask, lam)
    ys = [samples[i][2][k] for i in range(ntr, n)]
    mu = sum(ys) / len(ys)
    sse = sum((samples[i][2][k] - predict(w, i, mask)) ** 2 for i in range(ntr, n))
    r2s.append(1 - sse / sum((v - mu) ** 2 for v in ys))
    models.append((mask, lam, fit(range(n), k, mask, lam)))

def score(model, nums):
    mask, lam, w = model
    row = design_row(nums, mask)
    return math.exp(sum(a * b for a, b in zip(w[1:-1], row)))

def design_row(nums, mask):
    x, pats, _ = features(nums, '2000-01-01')
    return x + [p for g, p in enumerate(pats) if mask >> g & 1]

means = [sum(score(m, s[1]) for s in samples) / n for m in models]
print(f'model day={day} draws={n} ' + ' '.join(f'r2_{k + 3}={r2s[k]:.2f}' for k in range(3)))
print('# chosen (patterns mask, lambda):', [(m[0], m[1]) for m in models])
from itertools import combinations
for line in open(rowfile):
    nums = sorted(int(t) for t in line.replace(',', ' ').split())
    if not nums:
        continue
    subs = list(combinations(nums, 6))
    f = [sum(score(models[k], s) for s in subs) / len(subs) / means[k] for k in range(3)]
    print('row ' + ' '.join(map(str, nums)) + ' ' + ' '.join(f'f{k + 3}={f[k]:.4f}' for k in range(3)))
