/*
 * Turns the server's JSON answers into plain structs and, for a withdrawal, a struct back into
 * JSON. Each from() looks its keys up by name and lets the field helpers settle missing or
 * mistyped values, so the screens read members without checking the JSON again. PayoutRequest goes
 * the other way: key() identifies the withdrawal and body() writes what is posted, with the
 * request id. The designated initialisers must follow the order of declaration in
 * wallet_records.h, as C++20 demands, so moving a member there means moving it here.
 */
#include "ui/wallet/wallet_records.h"

#include <cmath>

#include "platform/io/crypto.h"
#include "platform/io/json_fields.h"

namespace brelvano {

namespace {

// A text that may come as null: "" then.
std::string text_or_empty(const bx::Json& json, std::string_view key) {
  // Numbers are accepted as well, since references and bank codes may come as either; a boolean,
  // list or object gives "" like null.
  const bx::Json& v = bx::json_field(json, key);
  return v.is_string() || v.is_number() ? bx::json_text(v) : std::string();
}

}  // namespace

WalletSummary WalletSummary::from(const bx::Json& json) {
  const bx::Json& c = bx::json_field(json, "coins");
  const bx::Json& b = bx::json_field(json, "balance");
  // `bc` and `bp` both have "converted" and "spent", one in coins and the other in pesos, so
  // swapping them would compile and show wrong figures.
  const bx::Json& bc = bx::json_field(bx::json_field(json, "breakdown"), "coins");
  const bx::Json& bp = bx::json_field(bx::json_field(json, "breakdown"), "cop");
  WalletSummary s;
  s.coins = {.demo = bx::flag_field(c, "demo"),
             .available = bx::integer_field(c, "available"),
             .locked = bx::integer_field(c, "locked")};
  s.balance = {.disponible = bx::integer_field(b, "disponible"),
               .retenido = bx::integer_field(b, "retenido"),
               .pendiente = bx::integer_field(b, "pendiente"),
               .en_conciliacion = bx::integer_field(b, "enConciliacion"),
               .retirable = bx::integer_field(b, "retirable")};
  s.coin_breakdown = {.bought = bx::integer_field(bc, "bought"),
                      .converted = bx::integer_field(bc, "converted"),
                      .promotional = bx::integer_field(bc, "promotional"),
                      .winnings = bx::integer_field(bc, "winnings"),
                      .spent = bx::integer_field(bc, "spent")};
  s.cop_breakdown = {.converted = bx::integer_field(bp, "converted"), .spent = bx::integer_field(bp, "spent")};
  s.deposits = bx::flag_field(bx::json_field(json, "realMoney"), "deposits");
  return s;
}

std::int64_t WalletMovement::change() const {
  // A balance going from 1000 to 900 while the locked part goes from 0 to 50 gives -100 - 50 =
  // -150. Locking 200 with the balance unchanged gives -200.
  const double free = (balance_after - balance_before) - (locked_after - locked_before);
  // Converting a double outside the 64-bit range, which ends near 9.22e18, is undefined, so such
  // values, infinities and NaN count as no change.
  if (!std::isfinite(free) || std::fabs(free) > 9.0e18) return 0;
  return static_cast<std::int64_t>(std::trunc(free));
}

// The balances stay reals so that change() cuts only once: from 0.5 to 1.4 is 0.9, shown as 0,
// where cutting each balance first would give 1.
WalletMovement WalletMovement::from(const bx::Json& json) {
  return {.type = bx::text_field(json, "type"),
          .created_at = bx::text_field(json, "createdAt"),
          .description = text_or_empty(json, "description"),
          .balance_before = bx::number_field(json, "balanceBefore"),
          .balance_after = bx::number_field(json, "balanceAfter"),
          .locked_before = bx::number_field(json, "lockedBefore"),
          .locked_after = bx::number_field(json, "lockedAfter")};
}

CoinPackage CoinPackage::from(const bx::Json& json) {
  return {.id = bx::integer_field(json, "id"),
          .name = bx::text_field(json, "name"),
          .total = bx::integer_field(json, "total"),
          .bonus = bx::integer_field(json, "bonus"),
          .price_cop = bx::integer_field(json, "priceCop")};
}

// Purchase and conversion each carry their own switch and message, so one can be off while the
// other works.
CoinOffer CoinOffer::from(const bx::Json& json) {
  const bx::Json& p = bx::json_field(json, "purchase");
  const bx::Json& c = bx::json_field(json, "conversion");
  CoinOffer o;
  o.purchase = {.enabled = bx::flag_field(p, "enabled"),
                .message = bx::text_field(p, "message"),
                .packages = bx::list_field<CoinPackage>(p, "packages", CoinPackage::from)};
  o.conversion = {.enabled = bx::flag_field(c, "enabled"),
                  .message = bx::text_field(c, "message"),
                  .rate = bx::number_field(c, "rate"),
                  .min = bx::integer_field(c, "min"),
                  .max = bx::integer_field(c, "max"),
                  .used_today = bx::integer_field(c, "usedToday"),
                  .daily_max = bx::integer_field(c, "dailyMax"),
                  .bonus_percent = bx::number_field(c, "bonusPercent"),
                  .bonus_from = bx::integer_field(c, "bonusFrom")};
  return o;
}

// payment_url is left out of the initialiser and stays unset unless the key holds a string. An
// empty string still sets it, so having a value does not mean having an address.
CoinPurchase CoinPurchase::from(const bx::Json& json) {
  CoinPurchase p{.id = bx::integer_field(json, "id"),
                 .status = bx::text_field(json, "status"),
                 .total = bx::integer_field(json, "total"),
                 .price_cop = bx::integer_field(json, "priceCop"),
                 .created_at = bx::text_field(json, "createdAt")};
  const bx::Json& url = bx::json_field(json, "paymentUrl");
  if (url.is_string()) p.payment_url = url.get<std::string>();
  return p;
}

// Both figures are the server's; the offer's rate and bonus are not applied here.
CoinQuote CoinQuote::from(const bx::Json& json) {
  return {.amount = bx::integer_field(json, "amount"), .total = bx::integer_field(json, "total")};
}

CoinConversion CoinConversion::from(const bx::Json& json) {
  return {.created_at = bx::text_field(json, "createdAt"),
          .status = bx::text_field(json, "status"),
          .reason = text_or_empty(json, "reason"),
          .amount_cop = bx::integer_field(json, "amountCop"),
          .total = bx::integer_field(json, "total")};
}

TopUpMethods TopUpMethods::from(const bx::Json& json) {
  TopUpMethods m{.enabled = bx::flag_field(json, "enabled"),
                 .message = text_or_empty(json, "message"),
                 .min = bx::integer_field(json, "min"),
                 .max = bx::integer_field(json, "max")};
  const bx::Json& methods = bx::json_field(json, "methods");
  // Only whether there is a method is kept, not which ones; the top-up form needs no more to
  // decide if it can be shown.
  m.has_methods = methods.is_array() && !methods.empty();
  const bx::Json& suggested = bx::json_field(json, "suggested");
  // Entries that are not numbers are skipped and the rest keep their order: [5000, "x", 10000]
  // gives 5000 and 10000. Duplicates stay.
  if (suggested.is_array())
    for (const auto& v : suggested)
      if (v.is_number()) m.suggested.push_back(bx::json_integer(v));
  return m;
}

// An absent or null address becomes "", which callers test with empty(), unlike the optional in
// CoinPurchase.
TopUp TopUp::from(const bx::Json& json) {
  return {.amount = bx::integer_field(json, "amount"),
          .currency = bx::text_field(json, "currency"),
          .created_at = bx::text_field(json, "created_at"),
          .reference = text_or_empty(json, "reference"),
          .status = bx::text_field(json, "status"),
          .payment_url = text_or_empty(json, "payment_url")};
}

PayoutOptions PayoutOptions::from(const bx::Json& json) {
  PayoutOptions o{.enabled = bx::flag_field(json, "enabled"),
                  .message = text_or_empty(json, "message"),
                  .missing = text_or_empty(json, "missing"),
                  .min = bx::integer_field(json, "min"),
                  .max = bx::integer_field(json, "max"),
                  .fee = bx::integer_field(bx::json_field(json, "fee"), "amount")};
  // Empty texts and entries of other types are dropped, so ["", 3, "BANK"] leaves "BANK" alone.
  const bx::Json& methods = bx::json_field(json, "methods");
  if (methods.is_array())
    for (const auto& m : methods)
      if (m.is_string() && !m.get<std::string>().empty()) o.methods.push_back(m.get<std::string>());
  // Comes after the filter, so a list with nothing usable in it gets the fallback just as a
  // missing one does.
  if (o.methods.empty()) o.methods.push_back("BANK");
  o.account_types = bx::list_field<AccountType>(json, "accountTypes", [](const bx::Json& t) {
    return AccountType{.label = bx::text_field(t, "label"), .value = bx::text_field(t, "value")};
  });
  return o;
}

// A code sent as text keeps its leading zeros, which an integer member would lose.
PayoutBank PayoutBank::from(const bx::Json& json) {
  return {.name = bx::text_field(json, "name"), .code = text_or_empty(json, "code")};
}

std::string PayoutRequest::key() const {
  // Every field as JSON: keys in a fixed (sorted) order, texts escaped so no field can run into
  // another, integers written as integers. Hashed, so the account number is not kept in the key.
  bx::Json fields = bx::Json::object();
  // A field added to PayoutRequest must be added here as well, or two withdrawals that differ only
  // in it would share a key and so a request id.
  fields["banco"] = banco;
  fields["tipoCuenta"] = tipo_cuenta;
  fields["numCuenta"] = num_cuenta;
  fields["valor"] = valor;
  fields["comision"] = comision;
  // The digest is 64 hex digits, so the key is 71 characters long whatever the fields hold.
  return "payout:" + bx::sha256_hex(fields.dump());
}

bx::Json PayoutRequest::body(const std::string& solicitud) const {
  bx::Json b = bx::Json::object();
  // A "BREB" withdrawal is sent without the bank key at all, rather than with an empty one.
  if (tipo_cuenta != "BREB") b["banco"] = banco;
  b["tipoCuenta"] = tipo_cuenta;
  b["numCuenta"] = num_cuenta;
  b["valor"] = valor;
  b["comision"] = comision;
  b["solicitud"] = solicitud;
  return b;
}

// The net value, cost and value are taken as sent; none is worked out from the others.
// "created_at" is the one key here in snake case.
Payout Payout::from(const bx::Json& json) {
  return {.id = bx::integer_field(json, "id"),
          .valor_neto = bx::integer_field(json, "valorNeto"),
          .costo = bx::integer_field(json, "costo"),
          .valor = bx::integer_field(json, "valor"),
          .moneda = bx::text_field(json, "moneda"),
          .status = bx::text_field(json, "status"),
          .status_label = text_or_empty(json, "statusLabel"),
          .cancellable = bx::flag_field(json, "cancellable"),
          .metodo = bx::text_field(json, "metodo"),
          .tipo_cuenta_label = text_or_empty(json, "tipoCuentaLabel"),
          .banco_nombre = text_or_empty(json, "bancoNombre"),
          .num_cuenta = text_or_empty(json, "numCuenta"),
          .created_at = text_or_empty(json, "created_at"),
          .referencia = text_or_empty(json, "referencia"),
          .mensaje = text_or_empty(json, "mensaje")};
}

}  // namespace brelvano
