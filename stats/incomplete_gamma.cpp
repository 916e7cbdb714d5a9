#include "stats/incomplete_gamma.h"

#include <cmath>
#include <limits>

#include "stats/chi_square.h"

namespace drawmark {

namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
constexpr int kMostTerms = 10000;

// P(a, x) by the series e^-x x^a / Γ(a+1) · Σ x^n / ((a+1)···(a+n)).
double LowerBySeries(double a, double x) {
    double term = 1 / a;
    double sum = term;
    for (int n = 1; n < kMostTerms; ++n) {
        term *= x / (a + n);
        sum += term;
        if (std::fabs(term) < std::fabs(sum) * kEpsilon) {
            break;
        }
    }
    return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// Q(a, x) by Legendre's continued fraction, evaluated by the modified Lentz method.
double UpperByFraction(double a, double x) {
    constexpr double kTiny = std::numeric_limits<double>::min() / kEpsilon;
    double b = x + 1 - a;
    double c = 1 / kTiny;
    double d = 1 / b;
    double h = d;
    for (int i = 1; i < kMostTerms; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::fabs(d) < kTiny) {
            d = kTiny;
        }
        c = b + an / c;
        if (std::fabs(c) < kTiny) {
            c = kTiny;
        }
        d = 1 / d;
        const double step = d * c;
        h *= step;
        if (std::fabs(step - 1) < kEpsilon) {
            break;
        }
    }
    return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

}  // namespace

double UpperRegularisedGamma(double a, double x) {
    if (x <= 0) {
        return 1;
    }
    if (x < a + 1) {
        const double lower = LowerBySeries(a, x);
        return lower < 1 ? 1 - lower : 0;
    }
    return UpperByFraction(a, x);
}

double ChiSquareSurvivalAnyDf(double x, int df) {
    // An even df has a closed form, the one the 49-number tests have always used.
    if (df % 2 == 0) {
        return ChiSquareSurvival(x, df);
    }
    return UpperRegularisedGamma(df / 2.0, x / 2);
}

}  // namespace drawmark
