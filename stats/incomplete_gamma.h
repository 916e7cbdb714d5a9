#pragma once

namespace drawmark {

// The regularised upper incomplete gamma function Q(a, x) = Γ(a, x) / Γ(a), for a > 0 and
// x >= 0: by its power series below x = a + 1, by its continued fraction above, each to
// the precision of a double.
double UpperRegularisedGamma(double a, double x);

// The chance that a chi-square with df degrees of freedom (any df >= 1) is at least x.
double ChiSquareSurvivalAnyDf(double x, int df);

}  // namespace drawmark
