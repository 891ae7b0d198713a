#pragma once

#include <QString>

// The folder named on the command line, where the pictures go.
const QString& ShotsFolder();
