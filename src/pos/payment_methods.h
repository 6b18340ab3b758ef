// The methods of payment (MOP) a sale can be paid by, in the order the Down
// arrow walks them (Up walks back; both wrap round).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tillora::pos {

inline constexpr int kPaymentMethods = 8;
// The values of MOP, 11 characters each; index 0 (Cash) is the one a Point
// Of Sale choice starts with.
inline constexpr std::array<std::string_view, kPaymentMethods> kMethodsOfPayment = {
    "Cash       ", "Visa       ", "Mastercard ", "Amex       ",
    "Discover   ", "Charge Card", "Cheque     ", "On Account "};
inline constexpr int kCash = 0;
inline constexpr int kCheque = 6;

// The day totals list the money received by method in this order, under
// these names.
struct ReceiptName {
  std::string_view name;
  int method;  // an index of kMethodsOfPayment
};
inline constexpr std::array<ReceiptName, kPaymentMethods> kReceiptOrder = {{{"CASH", 0},
                                                                            {"VISA", 1},
                                                                            {"AMEX", 3},
                                                                            {"MASTERCARD", 2},
                                                                            {"DISCOVER", 4},
                                                                            {"CHARGE CARD", 5},
                                                                            {"CHEQUE", 6},
                                                                            {"ON ACCOUNT", 7}}};

inline std::string MethodText(int method) {
  return std::string(kMethodsOfPayment[method]);
}

inline int NextMethod(int method) {
  return (method + 1) % kPaymentMethods;
}
inline int PreviousMethod(int method) {
  return (method + kPaymentMethods - 1) % kPaymentMethods;
}

}  // namespace tillora::pos
