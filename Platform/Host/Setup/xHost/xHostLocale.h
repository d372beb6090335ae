// The Java side's java/util/Locale: "getDefault", "getLanguage" and
// "toString", answering from the locale the launcher (or a test) sets.
#pragma once

namespace xHost
{
// The default locale in the text form of Locale.toString ("en_US", "zh_TW",
// "zh_HK_#Hant"); its language is the text before the first "_". "en_US"
// until set; null restores it.
void SetJavaDefaultLocale(char const* text);
// Makes one Locale method fail: with throws it leaves an exception pending,
// otherwise it answers null. Null for method makes every method answer again.
void SetJavaLocaleFailure(char const* method, bool throws);
} // namespace xHost
