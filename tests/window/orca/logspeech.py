# A speech server for Orca that speaks nothing and writes each utterance, one
# a line, to the file named by TARVELON_SPEECH_LOG, flushed at once, so that a
# test reads what a blind user would hear as it is said. Without a sound
# device the speech dispatcher would hang Orca; this stands in for it.
# Orca 43 (Debian 12) calls the methods by their camelCase names, Orca 48
# (Debian 13) by snake_case ones: both are here.
import os

from orca import speechserver

_log = open(os.environ['TARVELON_SPEECH_LOG'], 'a', encoding='utf-8', buffering=1)


def _write(text):
    # One utterance a line: a line break inside one is kept as a space.
    _log.write(' '.join(str(text).splitlines()) + '\n')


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
