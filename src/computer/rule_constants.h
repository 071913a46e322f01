// The numbers of the rules that the computer players weigh, each written
// once: the game's own files take them from here too.
#pragma once

#include <cstdint>

// Paid to a player each time he comes round past START.
constexpr int16_t kPayCheck = 4000;
// The most offices one business takes.
constexpr int kMaxOffices = 5;
// What leaving the court by paying costs.
constexpr int16_t kCourtFee = 2000;

// What a computer keeps in hand when it spends on a business, from the bank
// or in a deal.
constexpr int kBuyingReserve = 2000;
// What it keeps in hand when it builds an office or takes a business out of
// bankruptcy.
constexpr int kBuildingReserve = 1000;
// It pays its way out of court with more cash than the least of these plus a
// random part of the spread; with less it rolls for doubles.
constexpr int kCourtPaymentLeast = 4000;
constexpr int kCourtPaymentSpread = 2000;
