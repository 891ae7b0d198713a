#pragma once

#include <QString>

#include <vector>

// A permutation of 0..n-1, shuffled from the program's random numbers.
class RandomOrder {
public:
    explicit RandomOrder(int size);

    // Entry i of the order; -1 for an index outside 0..n-1.
    int GetOrder(int index) const;
    void Shuffle();
    static QString VersionInfo() { return QStringLiteral("2011-11-21,1"); }
    int Size() const { return ItsSize; }

protected:
    std::vector<int> ItsOredeArrey;
    int ItsSize = 0;
    int ItsArreyBound = -1;
};
