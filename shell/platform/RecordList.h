// The programs' record lists: entry strings with the records they own, in list
// order, as a string list with objects holds them. Several entries may share a
// string; a look-up finds the first.
#pragma once

#include <QString>
#include <memory>
#include <utility>
#include <vector>

template <typename TRecord> class TRecordList {
  public:
    int Count() const { return int(FItems.size()); }
    const QString& Strings(int Index) const { return FItems[Index].first; }
    TRecord* Objects(int Index) const { return FItems[Index].second.get(); }
    void AddObject(const QString& S, std::unique_ptr<TRecord> Record) {
        FItems.emplace_back(S, std::move(Record));
        FModified = true;
    }
    void InsertObject(int Index, const QString& S, std::unique_ptr<TRecord> Record) {
        FItems.emplace(FItems.begin() + Index, S, std::move(Record));
        FModified = true;
    }
    void SetString(int Index, const QString& S) {
        FItems[Index].first = S;
        FModified = true;
    }
    void Delete(int Index) {
        FItems.erase(FItems.begin() + Index);
        FModified = true;
    }
    void Clear() {
        FItems.clear();
        FModified = true;
    }
    // The first entry with the string, or -1.
    int IndexOf(const QString& S) const {
        for (int i = 0; i < Count(); ++i)
            if (FItems[i].first == S)
                return i;
        return -1;
    }
    int IndexOfObject(const TRecord* Record) const {
        for (int i = 0; i < Count(); ++i)
            if (FItems[i].second.get() == Record)
                return i;
        return -1;
    }
    // True once an entry was added, renamed or deleted by these operations.
    bool Modified() const { return FModified; }

  protected:
    // Entries read from a file are no change.
    void ResetModified() { FModified = false; }

  private:
    std::vector<std::pair<QString, std::unique_ptr<TRecord>>> FItems;
    bool FModified = false;
};
