#pragma once
// The client's random numbers: a linear congruential generator with a 32-bit state, seeded
// from the clock on first use and whenever a caller asks to reseed. Main thread only.

// A number in 0..n - 1 for n > 0 (0 for n = 0).
int RandGet(int n, bool bReseed);
// A number in 0..n - 1 drawn around `dMean` (one normal draw of spread 1, accepted when it lies
// in 0..dMean + dSpread and scaled onto 0..n), else a uniform draw. 0 for n < 0.
int RandGetZT(int n, double dMean, double dSpread, bool bReseed);
