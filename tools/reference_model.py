#!/usr/bin/env python3
"""Independent calculation of the Trophnet steady-state fugacity model.

This script is a second, separate implementation of the model equations in
plain Python, written without looking at the C++ model. It exists to obtain
expected values for the end-to-end test (tests/gui/tst_endtoend.cpp) and the
window-free reference case (tests/model/tst_referencecase.cpp).

Every quantity is carried in double precision. The program itself stores
every intermediate in single precision, so the two agree to about six
significant digits, not bit for bit; the tests compare with a relative
tolerance of 1e-5. Run with --float32 to round every stored value to single
precision as well (handy to see how far the two precisions drift apart).

Usage:
    python3 tools/reference_model.py            # reference case, key values
    python3 tools/reference_model.py --all      # every result of the case
    python3 tools/reference_model.py --check    # the small checking cases
"""

import math
import struct
import sys

SINGLE = "--float32" in sys.argv


def st(x):
    """A stored value: double, or rounded to single precision with --float32."""
    if SINGLE:
        return struct.unpack("f", struct.pack("f", x))[0]
    return float(x)


def run_model(chem, env, conc, web):
    """chem: MolMass, HenLaw, LogKow; env: SusMatCon, VolFracSol, OrgCarbSus,
    OrgCarbSed, DenPar, DenSed; conc: WaterConc (ng/L), SedConc (ng/g);
    web: list of organisms (dicts) and diet[prey][pred]. Returns a dict of
    results: scalars for the abiotic side, lists (one value per organism) for
    the organisms and lists of lists [prey][pred] for the matrices."""
    c = {k: st(v) for k, v in chem.items()}
    e = {k: st(v) for k, v in env.items()}
    orgs = web["orgs"]
    n = len(orgs)
    diet = [[st(web["diet"][j][i]) for i in range(n)] for j in range(n)]
    o = {k: [st(org[k]) for org in orgs] for k in orgs[0]}
    r = {}

    # Abiotic partitioning.
    r["SusVolFraction"] = sus = st(e["SusMatCon"] / e["DenPar"] / 1000)
    r["Kow"] = kow = st(10.0 ** c["LogKow"])
    r["Koc"] = koc = st(kow * 0.41)
    r["ZSolution"] = zs = st(1 / c["HenLaw"])
    r["ZLipid"] = zl = st(zs * kow)
    r["ZSusParticles"] = zp = st(e["OrgCarbSus"] * zs * koc * e["DenPar"] / 1000)
    r["ZSedSolids"] = zsed = st(e["OrgCarbSed"] * zs * koc * e["DenSed"] / 1000)
    r["ZBulkWater"] = st((1 - sus) * zs + sus * zp)
    r["ZBulkSediment"] = st((1 - e["VolFracSol"]) * zs + e["VolFracSol"] * zsed)

    mm = c["MolMass"]
    r["CBulkWaterG"] = st(st(conc["WaterConc"]) / 1e6)
    r["CBulkWaterMol"] = st(r["CBulkWaterG"] / mm)
    r["FugWater"] = fw = st(r["CBulkWaterMol"] / r["ZBulkWater"])
    r["CSolutionMol"] = csol = st(zs * fw)
    r["CSolutionG"] = st(csol * mm)
    r["CSusPartMol"] = st(zp * fw)
    r["CSusPartG"] = st(r["CSusPartMol"] * mm)
    r["CSusPartWaterMol"] = st(sus * r["CSusPartMol"])
    r["CSusPartWaterG"] = st(r["CSusPartWaterMol"] * mm)
    r["CSedSolidsMol"] = st(e["DenSed"] * st(conc["SedConc"]) / mm * 1e-6)
    r["CSedSolidsG"] = st(r["CSedSolidsMol"] * mm)
    r["FugSed"] = fs = st(r["CSedSolidsMol"] / zsed)
    r["CPoreWaterMol"] = st(fs * zs)
    r["CPoreWaterG"] = st(r["CPoreWaterMol"] * mm)
    r["FugRatioSedWater"] = st(fs / fw)
    r["CBulkSedMol"] = st(r["ZBulkSediment"] * fs)
    r["CBulkSedG"] = st(r["CBulkSedMol"] * mm)

    # Organism parameters and D values.
    R = lambda: [0.0] * n
    vol_m3, vol_l, rbio, rgrow, lipv, food_in = R(), R(), R(), R(), R(), R()
    gw, gl, rup_d, rup_h, zorg, bcf, rresp_h = R(), R(), R(), R(), R(), R(), R()
    for i in range(n):
        vol_m3[i] = st(o["OrgVol"][i] / 1e6)
        vol_l[i] = st(vol_m3[i] * 1000)
        half_h = st(o["MetHalf"][i] * 24)
        rbio[i] = st(0.693 / half_h)
        rgrow[i] = st(o["GrowRt"][i] / 24)
        lipv[i] = st(o["LipFrac"][i] * vol_m3[i])
        food_in[i] = st(o["FeedRt"][i] * vol_m3[i] / 100 / 24)
        gw[i] = st(vol_l[i] ** 0.6 * 88.3)
        gl[i] = st(gw[i] * 0.001)
        rup_d[i] = st(1 / (vol_l[i] / gl[i] / kow + vol_l[i] / gw[i]))
        rup_h[i] = st(rup_d[i] / 24)
        zorg[i] = st(zs * kow * o["LipFrac"][i])
        bcf[i] = st(zorg[i] / zs)
        rresp_h[i] = st(rup_h[i] / bcf[i])
    r.update(OrgVolM3=vol_m3, RateBioH=rbio, RateGrowthH=rgrow,
             LipidVolM3=lipv, GillWaterLd=gw, RateRespUpD=rup_d, ZOrg=zorg,
             BCF=bcf, RateRespH=rresp_h)

    flip = R()
    for i in range(n):
        s = 0.0
        for j in range(n):
            s = st(diet[j][i] * o["LipFrac"][j] + s)
        flip[i] = s
    zfood = [st(zl * flip[i]) for i in range(n)]

    dresp, dbio, dgrow, geff = R(), R(), R(), R()
    for i in range(n):
        dresp[i] = st(zs * vol_m3[i] * rup_h[i])
        dbio[i] = st(zorg[i] * vol_m3[i] * rbio[i])
        dgrow[i] = st(zorg[i] * vol_m3[i] * rgrow[i])
        geff[i] = st(1 / (kow * o["GutW"][i] + o["GutOrg"][i]))

    dgross_s = [[0.0] * n for _ in range(n)]
    dspec = [[0.0] * n for _ in range(n)]
    for i in range(n):
        for j in range(n):
            dgross_s[j][i] = st(diet[j][i] * food_in[i] * o["LipFrac"][j] * zl)
            dspec[j][i] = st(dgross_s[j][i] * geff[i])
    dfg = R()
    for i in range(n):
        s = 0.0
        for j in range(n):
            s = st(s + dgross_s[j][i])
        dfg[i] = s

    dfn, deg, drt, reg_h, share = R(), R(), R(), R(), R()
    for i in range(n):
        dfn[i] = st(dfg[i] * geff[i])
        deg[i] = st(dfn[i] / o["DigestFac"][i])
        drt[i] = st(dbio[i] + dresp[i] + dgrow[i] + deg[i])
        reg_h[i] = st(deg[i] / vol_m3[i] / zorg[i])
        share[i] = st(dresp[i] / drt[i])
    r.update(FoodLipidFraction=flip, ZFood=zfood, DResp=dresp, DBio=dbio,
             DGrowth=dgrow, GutEffChemical=geff, DSpecGross=dgross_s,
             DSpec=dspec, DFoodGross=dfg, DFoodNet=dfn, DEgest=deg,
             DRemovalTot=drt, RateEgestH=reg_h, RespShare=share)

    # Balance of every organism: A f = b, one row per predator.
    A = [[0.0] * n for _ in range(n)]
    b = R()
    for i in range(n):
        for j in range(n):
            if j == i:
                A[i][j] = st(1 - dspec[i][i] / drt[i])
            else:
                A[i][j] = st(-dspec[j][i] / drt[i])
        b[i] = st((fs * o["RespSedW"][i] + fw * o["RespWSed"][i]) * share[i])
    r["WebMatrix"] = [[A[i][j] for i in range(n)] for j in range(n)]
    r["ExposureVector"] = list(b)
    fug = solve(A, b)
    r["FugOrg"] = fug

    # Derived results.
    corg = [st(zorg[i] * fug[i]) for i in range(n)]
    r["ConcOrgMol"] = corg
    r["ConcOrgG"] = [st(mm * x) for x in corg]
    r["ConcOrgLipMol"] = clip = [st(zl * f) for f in fug]
    r["ConcOrgLipG"] = [st(mm * x) for x in clip]
    cfl, ffood, baf, row, rof, rfw, ros = R(), R(), R(), R(), R(), R(), R()
    for i in range(n):
        s = 0.0
        for j in range(n):
            s = st(diet[j][i] * fug[j] * zl + s)
        cfl[i] = s
        baf[i] = st(corg[i] / csol)
        row[i] = st(fug[i] / fw)
        s = 0.0
        if dfn[i] != 0:
            for j in range(n):
                s = st(dspec[j][i] * fug[j] / dfn[i] + s)
        ffood[i] = s
        rof[i] = st(fug[i] / s) if s != 0 else 0.0
        rfw[i] = st(s / fw)
        ros[i] = st(fug[i] / fs)
    r.update(ConcFoodLipMol=cfl, ConcFoodLipG=[st(mm * x) for x in cfl],
             BAF=baf, FugRatioOrgWater=row, FugFood=ffood,
             FugRatioOrgFood=rof, FugRatioFoodWater=rfw, FugRatioOrgSed=ros)

    ug = lambda x: st(x * 24 * mm * 1e6)
    names = ["RespUp", "Resp", "FoodGross", "FoodNet", "Egest", "Bio",
             "Growth", "UptakeTot", "RemovalTot"]
    flux = {k: R() for k in names}
    cfood, rfg, rfn, rrt, half = R(), R(), R(), R(), R()
    for i in range(n):
        flux["RespUp"][i] = st((fs * o["RespSedW"][i] + fw * o["RespWSed"][i]) * dresp[i])
        flux["Resp"][i] = st(fug[i] * dresp[i])
        flux["FoodGross"][i] = st(dfg[i] * ffood[i])
        flux["FoodNet"][i] = st(dfn[i] * ffood[i])
        flux["Egest"][i] = st(deg[i] * fug[i])
        flux["Bio"][i] = st(dbio[i] * fug[i])
        flux["Growth"][i] = st(dgrow[i] * fug[i])
        flux["UptakeTot"][i] = st(flux["FoodNet"][i] + flux["RespUp"][i])
        flux["RemovalTot"][i] = st(flux["Egest"][i] + flux["Resp"][i]
                                   + flux["Bio"][i] + flux["Growth"][i])
        cfood[i] = st(zfood[i] * ffood[i])
        rfg[i] = st((dfg[i] * ffood[i]) / (vol_m3[i] * cfood[i])) if cfood[i] != 0 else 0.0
        rfn[i] = st(geff[i] * rfg[i])
        rrt[i] = st(rgrow[i] + rresp_h[i] + rbio[i] + reg_h[i])
        half[i] = st(0.693 / rrt[i])
    for k in names:
        r["Flux" + k + "Mol"] = flux[k]
        r["Flux" + k + "Ug"] = [ug(x) for x in flux[k]]
    r.update(ConcFoodMol=cfood, ConcFoodG=[st(mm * x) for x in cfood],
             RateFoodGrossH=rfg, RateFoodNetH=rfn, RateRemovalTotH=rrt,
             RateRemovalTotD=[st(x * 24) for x in rrt],
             HalfTimeH=half, HalfTimeD=[st(x / 24) for x in half])

    fsm = [[0.0] * n for _ in range(n)]
    ftot = R()
    for i in range(n):
        s = 0.0
        for j in range(n):
            fsm[j][i] = st(dspec[j][i] * fug[j])
            s = st(fsm[j][i] + s)
        ftot[i] = s
    r["FluxSpecMol"] = fsm
    r["FluxSpecTotMol"] = ftot
    r["FluxSpecTotUg"] = [ug(x) for x in ftot]

    r["AmtOrgMol"] = [st(vol_m3[i] * corg[i]) for i in range(n)]
    r["AmtOrgG"] = [st(r["ConcOrgG"][i] * vol_m3[i]) for i in range(n)]
    return r


def solve(A, b):
    """Gaussian elimination with partial pivoting (upper row wins on ties)."""
    n = len(b)
    a = [row[:] for row in A]
    x = b[:]
    for k in range(n):
        p = max(range(k, n), key=lambda m: (abs(a[m][k]), -m))
        if p != k:
            a[k], a[p] = a[p], a[k]
            x[k], x[p] = x[p], x[k]
        if a[k][k] == 0:
            continue
        for m in range(k + 1, n):
            f = st(a[m][k] / a[k][k])
            for cc in range(k + 1, n):
                a[m][cc] = st(a[m][cc] - f * a[k][cc])
            a[m][k] = 0.0
            x[m] = st(x[m] - f * x[k])
    f = [0.0] * n
    for i in range(n - 1, -1, -1):
        s = x[i]
        for j in range(i + 1, n):
            s = st(s - a[i][j] * f[j])
        f[i] = st(s / a[i][i])
    return f


def organism(vol, lip, half, dig, grow, feed, rws, rsw, gw=5.3e-8, go=2.0):
    return dict(OrgVol=vol, LipFrac=lip, MetHalf=half, DigestFac=dig,
                GrowRt=grow, FeedRt=feed, RespWSed=rws, RespSedW=rsw,
                GutW=gw, GutOrg=go)


# The reference case of the end-to-end test: PCB-153 in "Lake Merrowin" with
# the default food web of the same name, water 1 ng/L, sediment 100 ng/g.
PCB153 = dict(MolMass=360.9, HenLaw=17, LogKow=6.92)
MERROWIN = dict(SusMatCon=2, VolFracSol=0.2, OrgCarbSus=0.2, OrgCarbSed=0.04,
                DenPar=1500, DenSed=2400)
MERROWIN_NAMES = ["Phytoplankton", "Zooplankton", "Mysids", "Amphipods",
                  "Forage fish", "Benthic fish", "Piscivore"]
MERROWIN_ORGS = [
    organism(1e-6, 0.005, 1e11, 3, 0.1, 0, 1, 0),
    organism(0.001, 0.02, 1e11, 3, 0.05, 50, 1, 0),
    organism(0.02, 0.04, 1e11, 3, 0.02, 20, 1, 0),
    organism(0.01, 0.03, 1e11, 3, 0.01, 10, 0.5, 0.5),
    organism(20, 0.05, 1e11, 3.5, 0.003, 4, 1, 0),
    organism(10, 0.06, 1e11, 3.5, 0.003, 3, 0.8, 0.2),
    organism(3000, 0.16, 1e11, 4, 0.0005, 1.5, 1, 0),
]


def merrowin_diet():
    d = [[0.0] * 7 for _ in range(7)]  # d[prey][pred]
    for pred, prey, frac in [(1, 0, 1.0), (2, 0, 0.2), (2, 1, 0.8),
                             (3, 0, 0.7), (3, 1, 0.3), (4, 1, 0.5),
                             (4, 2, 0.4), (4, 3, 0.1), (5, 2, 0.3),
                             (5, 3, 0.7), (6, 4, 0.7), (6, 5, 0.3)]:
        d[prey][pred] = frac
    return d


def reference_case():
    return run_model(PCB153, MERROWIN, dict(WaterConc=1, SedConc=100),
                     dict(orgs=MERROWIN_ORGS, diet=merrowin_diet()))


def check_case():
    """A small case with results known from a hand calculation (seven
    significant digits), to confirm this script before trusting it."""
    chem = dict(MolMass=300, HenLaw=10, LogKow=6)
    env = dict(SusMatCon=10, VolFracSol=0.2, OrgCarbSus=0.1, OrgCarbSed=0.05,
               DenPar=1500, DenSed=2400)
    orgs = [organism(10, 0.05, 1e11, 3, 0.01, 5, 1, 0),
            organism(1000, 0.1, 10, 4, 0.002, 2, 0.8, 0.2)]
    r = run_model(chem, env, dict(WaterConc=1, SedConc=10),
                  dict(orgs=orgs, diet=[[0, 1], [0, 0]]))
    expected = {
        "SusVolFraction": 6.666667e-06, "Kow": 1e6, "Koc": 410000,
        "ZSolution": 0.1, "ZLipid": 100000, "ZSusParticles": 6150,
        "ZSedSolids": 4920, "ZBulkWater": 0.1409993, "ZBulkSediment": 984.08,
        "CBulkWaterG": 1e-6, "CBulkWaterMol": 3.333333e-09,
        "FugWater": 2.364077e-08, "CSolutionMol": 2.364078e-09,
        "CSedSolidsMol": 8e-05, "FugSed": 1.626016e-08,
        "FugRatioSedWater": 0.6878016,
        "GillWaterLd": [5.571353, 88.3], "RateRespUpD": [556.5788, 88.21179],
        "ZOrg": [5000, 10000], "RateRespH": [0.0004638156, 3.675491e-05],
        "ZFood": [0, 5000], "DResp": [2.319078e-05, 0.0003675492],
        "DBio": [1.44375e-14, 0.028875], "DGrowth": [2.083333e-05, 0.0008333334],
        "GutEffChemical": [0.487092, 0.487092], "DEgest": [0, 0.0005073876],
        "DRemovalTot": [4.402411e-05, 0.03058327],
        "RespShare": [0.5267745, 0.01201798],
        "ExposureVector": [1.245336e-08, 2.663744e-10],
        "FugOrg": [1.245336e-08, 1.092797e-09],
        "ConcOrgMol": [6.226679e-05, 1.092797e-05], "BAF": [26338.72, 4622.51],
        "FugFood": [0, 1.245336e-08], "FugRatioOrgFood": [0, 0.08775121],
        "FugRatioOrgSed": [0.7658815, 0.06720702],
        "ConcFoodMol": [0, 6.226679e-05], "RateFoodGrossH": [0, 0.0008333334],
        "RateFoodNetH": [0, 0.00040591],
        "RateRemovalTotH": [0.0008804823, 0.003058327],
        "HalfTimeH": [787.0686, 226.5945],
        "FluxRespUpMol": [5.48248e-13, 8.1466e-12],
        "FluxRespUpUg": [0.003947386, 0.05865552],
    }
    scalar = {"DSpecGross01": (r["DSpecGross"][0][1], 0.004166667),
              "DSpec01": (r["DSpec"][0][1], 0.00202955),
              "DFoodNet1": (r["DFoodNet"][1], 0.00202955),
              "WebMatrix01": (r["WebMatrix"][0][1], -0.06636145)}
    worst = 0.0
    ok = True
    rows = []
    for k, v in expected.items():
        got = r[k] if isinstance(v, list) else [r[k]]
        want = v if isinstance(v, list) else [v]
        rows += [(f"{k}[{i}]" if isinstance(v, list) else k, g, w)
                 for i, (g, w) in enumerate(zip(got, want))]
    rows += [(k, g, w) for k, (g, w) in scalar.items()]
    for name, got, want in rows:
        rel = abs(got - want) / abs(want) if want else abs(got)
        worst = max(worst, rel)
        bad = rel > 2e-6
        ok &= not bad
        print(f"{'FAIL' if bad else 'ok  '} {name:22s} {got:.7g}  (known {want:.7g}, rel {rel:.1e})")
    print(f"largest relative difference {worst:.1e}: {'all agree' if ok else 'MISMATCH'}")
    return ok


KEY = ["FugWater", "FugSed", "ZOrg", "FugOrg", "BAF", "ConcOrgG",
       "FluxFoodNetMol"]


def main():
    if "--check" in sys.argv:
        sys.exit(0 if check_case() else 1)
    r = reference_case()
    keys = sorted(r) if "--all" in sys.argv else KEY
    for k in keys:
        v = r[k]
        if isinstance(v, list) and v and isinstance(v[0], list):
            for j, row in enumerate(v):
                print(f"{k}[prey {j}]: " + " ".join(f"{x:.9g}" for x in row))
        elif isinstance(v, list):
            for i, x in enumerate(v):
                print(f"{k}[{i}] {MERROWIN_NAMES[i]:14s} {x:.9g}")
        else:
            print(f"{k} {v:.9g}")


if __name__ == "__main__":
    main()
