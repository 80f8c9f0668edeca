#pragma once
// A search with the results of the ten most recently used keywords cached. The matching runs
// in ImplementSearch (on a worker thread in the implementations); the cache and the history
// change only on the main thread, after a search body has finished.
//
// The cache key is the keyword and the key of the search's current scope (CacheScope: for the
// song lists, the filter the songs were searched under), so a keyword cached under one filter
// is never answered under another.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/core/TextCase.h"
#include "engine/core/Task.h"

template <typename T>
class CachedSearchBase : public std::enable_shared_from_this<CachedSearchBase<T>> {
public:
    using Result = std::shared_ptr<const std::vector<T>>;
    static constexpr int MaxRecentSearches = 10;

    virtual ~CachedSearchBase() = default;

    // The query trimmed and lower-cased (the one Unicode lower-casing the catalogue uses).
    static std::string NormalizeKeyword(std::string_view query) {
        const auto isSpace = [](char c) {
            return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
        };
        size_t b = 0, e = query.size();
        while (b < e && isSpace(query[b])) ++b;
        while (e > b && isSpace(query[e - 1])) --e;
        return TextCase::ToLower(query.substr(b, e - b));
    }

    // Results of a query: the default items for an empty or blank query (nothing cached), a
    // cached result at once, else the search body's result, stored in the cache.
    engine::Task<Result> Search(std::string query) {
        auto self = this->shared_from_this();  // keeps the cache alive while the body runs
        std::string keyword = NormalizeKeyword(query);
        if (keyword.empty()) co_return GetDefaultItems();
        std::string key = CacheKey(keyword);
        if (auto it = _searchResultCache.find(key); it != _searchResultCache.end()) {
            Touch(key);
            co_return it->second;
        }
        ++_running;
        Result result;
        try {
            result = co_await ImplementSearch(keyword);
        } catch (...) {
            --_running;
            throw;
        }
        --_running;
        Store(key, result);
        co_return result;
    }

    virtual void ClearCache() {
        _searchResultCache.clear();
        _searchHistory.clear();
    }
    // A search body is running.
    bool IsSearching() const { return _running > 0; }
    size_t CachedCount() const { return _searchResultCache.size(); }
    bool IsCached(const std::string& keyword) const { return _searchResultCache.count(CacheKey(keyword)) > 0; }

protected:
    virtual Result GetDefaultItems() = 0;
    virtual engine::Task<Result> ImplementSearch(std::string keyword) = 0;
    // The key of the scope searched now; part of every cache key.
    virtual uint64_t CacheScope() const { return 0; }

private:
    std::string CacheKey(const std::string& keyword) const { return std::to_string(CacheScope()) + '\n' + keyword; }
    void Touch(const std::string& key) {
        auto it = std::find(_searchHistory.begin(), _searchHistory.end(), key);
        if (it != _searchHistory.end()) _searchHistory.erase(it);
        _searchHistory.push_back(key);
    }
    void Store(const std::string& key, Result result) {
        if (!_searchResultCache.count(key) && static_cast<int>(_searchResultCache.size()) >= MaxRecentSearches &&
            !_searchHistory.empty()) {
            _searchResultCache.erase(_searchHistory.front());
            _searchHistory.erase(_searchHistory.begin());
        }
        _searchResultCache[key] = std::move(result);
        Touch(key);
    }

    std::map<std::string, Result> _searchResultCache;
    std::vector<std::string> _searchHistory;  // least recently used first
    int _running = 0;
};
