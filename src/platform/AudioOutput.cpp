/*
 * Loads the sound module only once for the whole process. The local static runs its lambda on the
 * first Load alone, so a load that fails gives nullptr for the rest of the run and is never tried
 * again.
 */
#include "platform/AudioOutput.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QtGlobal>

namespace platform {

QString AudioOutput::ModulePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/corvinel/corvinel_audio.so");
}

AudioOutput* AudioOutput::Load()
{
    static AudioOutput* const output = []() -> AudioOutput* {
        QLibrary module(ModulePath());
        // The sounds it makes keep their code in the module until the end.
        module.setLoadHints(QLibrary::PreventUnloadHint);
        using EntryPoint = AudioOutput* (*)();
        // Looked up by the C name that the extern "C" declaration gives the entry point.
        auto entry = reinterpret_cast<EntryPoint>(module.resolve("CorvinelAudioOutput"));
        if (!entry) {
            qWarning("No sound: %s", qPrintable(module.errorString()));
            return nullptr;
        }
        return entry();
    }();
    return output;
}

} // namespace platform
