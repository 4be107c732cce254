#pragma once
// A save record names its fields once; the JSON and XML codecs both walk that one list, so a file's
// member names are always the field names.
//
//   struct PlayerWallet {
//       std::int32_t freeCurrency = 0;
//       std::int32_t premiumCurrency = 0;
//       static constexpr auto Describe() {
//           return DescribeRecord<PlayerWallet>("PlayerWallet", MOO_FIELD(PlayerWallet, freeCurrency),
//                                               MOO_FIELD(PlayerWallet, premiumCurrency));
//       }
//   };

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace moo {

/// The value types a saved field may have.
template <class T>
concept RecordValue =
    std::same_as<T, std::int32_t> || std::same_as<T, bool> || std::same_as<T, float> || std::same_as<T, std::string> ||
    std::same_as<T, std::vector<std::int32_t>> || std::same_as<T, std::optional<std::vector<std::int32_t>>>;

template <class Record, RecordValue Member>
struct RecordField {
    std::string_view name;
    Member Record::*member;
};

template <class Record, class... Members>
struct RecordDescription {
    /// The record's type name: the XML root element.
    std::string_view name;
    std::tuple<RecordField<Record, Members>...> fields;
};

template <class Record, class... Members>
constexpr RecordDescription<Record, Members...> DescribeRecord(std::string_view name,
                                                               RecordField<Record, Members>... fields) {
    return {name, std::tuple<RecordField<Record, Members>...>{fields...}};
}

template <class T>
concept SaveRecord = std::default_initializable<T> && std::copyable<T> && requires {
    T::Describe();
};

/// Calls fn(name, field) for every field of the record, in the order described.
template <SaveRecord T, class Fn>
void ForEachField(T& record, Fn&& fn) {
    constexpr auto description = T::Describe();
    std::apply([&](const auto&... field) { (fn(field.name, record.*(field.member)), ...); }, description.fields);
}

template <SaveRecord T, class Fn>
void ForEachField(const T& record, Fn&& fn) {
    constexpr auto description = T::Describe();
    std::apply([&](const auto&... field) { (fn(field.name, record.*(field.member)), ...); }, description.fields);
}

template <SaveRecord T>
constexpr std::string_view RecordName() {
    return T::Describe().name;
}

}  // namespace moo

/// One field of a record description; the saved name is the member's own name.
#define MOO_FIELD(Record, member) \
    ::moo::RecordField<Record, decltype(Record::member)> { #member, &Record::member }
