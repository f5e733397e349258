#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/json.h"

namespace brelvano {

// The records of the wallet, coins, top-up and withdrawal screens, decoded once where the
// answer arrives. Amounts are whole coins or whole pesos in 64 bits; a missing or mistyped
// field keeps its default and nothing throws.

// GET /wallet/me/summary.
struct WalletSummary {
  struct Coins {
    bool demo = false;
    std::int64_t available = 0, locked = 0;
    bool operator==(const Coins&) const = default;
  };
  struct Balance {
    std::int64_t disponible = 0, retenido = 0, pendiente = 0;
    std::int64_t en_conciliacion = 0;  // enConciliacion; absent counts as 0
    std::int64_t retirable = 0;
    bool operator==(const Balance&) const = default;
  };
  struct CoinBreakdown {
    std::int64_t bought = 0, converted = 0, promotional = 0, winnings = 0, spent = 0;
    bool operator==(const CoinBreakdown&) const = default;
  };
  struct CopBreakdown {
    std::int64_t converted = 0, spent = 0;
    bool operator==(const CopBreakdown&) const = default;
  };
  Coins coins;
  Balance balance;
  CoinBreakdown coin_breakdown;  // breakdown.coins
  CopBreakdown cop_breakdown;    // breakdown.cop
  bool deposits = false;         // realMoney.deposits
  static WalletSummary from(const bx::Json& json);
  bool operator==(const WalletSummary&) const = default;
};

// One movement of an account (GET /wallet/me/transactions). Balances are in the account's
// unit and are read as reals, as they come.
struct WalletMovement {
  std::string type;
  std::string created_at;   // createdAt
  std::string description;  // "" when absent or null
  double balance_before = 0, balance_after = 0, locked_before = 0, locked_after = 0;
  // The change of the free part, (after - before) - (locked after - locked before), cut toward zero.
  std::int64_t change() const;
  static WalletMovement from(const bx::Json& json);
  bool operator==(const WalletMovement&) const = default;
};

struct CoinPackage {
  std::int64_t id = 0;
  std::string name;
  std::int64_t total = 0, bonus = 0;
  std::int64_t price_cop = 0;  // priceCop
  static CoinPackage from(const bx::Json& json);
  bool operator==(const CoinPackage&) const = default;
};

// GET /coins: the packages on sale (tab 0) and the conversion's terms (tab 1).
struct CoinOffer {
  struct Purchase {
    bool enabled = false;
    std::string message;
    std::vector<CoinPackage> packages;
    bool operator==(const Purchase&) const = default;
  };
  struct Conversion {
    bool enabled = false;
    std::string message;
    double rate = 0;
    std::int64_t min = 0, max = 0;
    std::int64_t used_today = 0, daily_max = 0;  // usedToday, dailyMax
    double bonus_percent = 0;                    // bonusPercent
    std::int64_t bonus_from = 0;                 // bonusFrom
    bool operator==(const Conversion&) const = default;
  };
  Purchase purchase;
  Conversion conversion;
  static CoinOffer from(const bx::Json& json);
  bool operator==(const CoinOffer&) const = default;
};

struct CoinPurchase {
  std::int64_t id = 0;
  std::optional<std::string> payment_url;  // paymentUrl; none while the page is not ready
  std::string status;
  std::int64_t total = 0, price_cop = 0;
  std::string created_at;
  static CoinPurchase from(const bx::Json& json);
  bool operator==(const CoinPurchase&) const = default;
};

struct CoinQuote {
  std::int64_t amount = 0, total = 0;
  static CoinQuote from(const bx::Json& json);
  bool operator==(const CoinQuote&) const = default;
};

struct CoinConversion {
  std::string created_at, status, reason;
  std::int64_t amount_cop = 0, total = 0;  // amountCop
  static CoinConversion from(const bx::Json& json);
  bool operator==(const CoinConversion&) const = default;
};

// GET /transaction/methods.
struct TopUpMethods {
  bool enabled = false;
  bool has_methods = false;  // `methods` is a list that is not empty
  std::string message;
  std::vector<std::int64_t> suggested;  // whole pesos
  std::int64_t min = 0, max = 0;
  static TopUpMethods from(const bx::Json& json);
  bool operator==(const TopUpMethods&) const = default;
};

// One top-up; its keys come in snake case.
struct TopUp {
  std::int64_t amount = 0;
  std::string currency, created_at, reference, status;
  std::string payment_url;  // "" when absent, null or empty
  static TopUp from(const bx::Json& json);
  bool operator==(const TopUp&) const = default;
};

struct AccountType {
  std::string label, value;
  bool operator==(const AccountType&) const = default;
};

// GET /payout/options.
struct PayoutOptions {
  bool enabled = false;
  std::string message;
  std::string missing;               // "" when nothing stands in the way
  std::vector<std::string> methods;  // never empty: "BANK" alone when none came
  std::vector<AccountType> account_types;
  std::int64_t min = 0, max = 0;
  std::int64_t fee = 0;  // fee.amount
  static PayoutOptions from(const bx::Json& json);
  bool operator==(const PayoutOptions&) const = default;
};

struct PayoutBank {
  std::string name;
  std::string code;  // a text or a number, kept as text
  static PayoutBank from(const bx::Json& json);
  bool operator==(const PayoutBank&) const = default;
};

// The body of POST /payout, without its request id.
struct PayoutRequest {
  std::string banco;  // bank accounts only
  std::string tipo_cuenta, num_cuenta;
  std::int64_t valor = 0, comision = 0;
  // The operation's key: a digest of every field in a fixed order, integers as integers, so
  // the same withdrawal always keeps one request id and the account number is never held.
  std::string key() const;
  // The JSON body with `solicitud`.
  bx::Json body(const std::string& solicitud) const;
  bool operator==(const PayoutRequest&) const = default;
};

struct Payout {
  std::int64_t id = 0;
  std::int64_t valor_neto = 0, costo = 0, valor = 0;
  std::string moneda, status, status_label;
  bool cancellable = false;
  std::string metodo, tipo_cuenta_label, banco_nombre, num_cuenta, created_at, referencia, mensaje;
  static Payout from(const bx::Json& json);
  bool operator==(const Payout&) const = default;
};

}  // namespace brelvano
