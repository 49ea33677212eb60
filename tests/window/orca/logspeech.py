# A speech server for Orca that speaks nothing and writes each utterance, one
# a line, to the file named by TARVELON_SPEECH_LOG, flushed at once, so that a
# test reads what a blind user would hear as it is said. Without a sound
# device the speech dispatcher would hang Orca; this stands in for it.
# Orca 43 (Debian 12) calls the methods by their camelCase names, Orca 48
# (Debian 13) by snake_case ones: both are here.
import os

from orca import speechserver

_log = open(os.environ['TARVELON_SPEECH_LOG'], 'a', encoding='utf-8', buffering=1)


_said = 0  # utterances written so far


def _write(text):
    # One utterance a line: a line break inside one is kept as a space.
    global _said
    _log.write(' '.join(str(text).splitlines()) + '\n')
    _said += 1


# A test asks whether Orca has handled everything it was sent by writing a
# number to the file named by TARVELON_ORCA_IDLE; the answer, that number in
# the file of the same name ending in ".done", is written once this timer of
# the lowest priority has run three times in a row with nothing said in
# between. GLib runs it only when no event from the accessibility bus is
# waiting and Orca's own queue of events is empty (both are handled at a
# higher priority), so the answer means Orca is idle.
_idle_file = os.environ.get('TARVELON_ORCA_IDLE')
if _idle_file:
    from gi.repository import GLib

    _probe = {'asked': None, 'said': -1, 'quiet': 0}

    def _idle_tick():
        try:
            with open(_idle_file, encoding='ascii') as f:
                asked = f.read().strip()
        except OSError:
            return True
        if asked != _probe['asked'] or _said != _probe['said']:
            _probe.update(asked=asked, said=_said, quiet=0)
            return True
        _probe['quiet'] += 1
        if _probe['quiet'] == 3 and asked:
            with open(_idle_file + '.new', 'w', encoding='ascii') as f:
                f.write(asked)
            os.replace(_idle_file + '.new', _idle_file + '.done')
        return True

    GLib.timeout_add(20, _idle_tick, priority=GLib.PRIORITY_LOW)


class SpeechServer(speechserver.SpeechServer):
    _instance = None

    @staticmethod
    def getFactoryName():
        return 'Speech log'

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.get_speech_server()]

    @staticmethod
    def get_speech_server(info=None):
        if SpeechServer._instance is None:
            SpeechServer._instance = SpeechServer()
        return SpeechServer._instance

    getSpeechServer = get_speech_server

    @staticmethod
    def shutdownActiveServers():
        pass

    def get_info(self):
        return ['Speech log', 'logspeech']

    getInfo = get_info

    def getVoiceFamilies(self):
        return []

    # Echo of typed keys and characters is Orca's own, not the program's.
    def speak_character(self, character, acss=None):
        pass

    speakCharacter = speak_character

    def speak_key_event(self, event, acss=None):
        pass

    speakKeyEvent = speak_key_event

    def speak(self, text=None, acss=None, interrupt=True):
        if text:
            _write(text)

    def sayAll(self, utteranceIterator, progressCallback):
        for context, acss in utteranceIterator:
            _write(context.utterance)

    def say_all(self, utterance_iterator, progress_callback):
        for context, acss in utterance_iterator:
            _write(context.utterance)

    def updateCapitalizationStyle(self):
        pass

    def updatePunctuationLevel(self):
        pass

    def stop(self):
        pass

    def shutdown(self):
        pass

    def reset(self, text=None, acss=None):
        pass
