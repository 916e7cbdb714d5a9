#pragma once

namespace drawmark {

// The chance that a chi-square with an even df is at least x: for df = 2m the sum
// e^(-x/2) (x/2)^i / i! over i < m, so no special function is needed.
double ChiSquareSurvival(double x, int evenDf);

}  // namespace drawmark
