"""How locked controls look on the screen: a disabled field keeps its
background and greys its text, as a classic disabled field does."""
import unittest

from harness import AppTestCase, colour_counts

BLACK, TEAL = (0, 0, 0), (0, 128, 128)


class LookTest(AppTestCase):

    def field(self, name):
        """The inside of a field, within its sunken border."""
        x, y, w, h = self.app.rect(name)
        if name == 'ComboBox1':
            w -= 20  # the arrow button
        return self.app.grab((x + 3, y + 3, w - 6, h - 6))

    @staticmethod
    def background(image):
        return max(colour_counts(image).items(), key=lambda kv: kv[1])[0]

    @staticmethod
    def darkest(image):
        return min(colour_counts(image), key=sum)

    def test_locked_fields_keep_their_background_and_grey_their_text(self):
        rows = [('Edit2', BLACK), ('ComboBox1', TEAL)]
        before = {name: self.field(name) for name, _ in rows}
        for name, ink in rows:
            self.assertIn(ink, colour_counts(before[name]), name)
        self.app.click('CheckBox2', dx=6)
        for name, ink in rows:
            with self.subTest(name):
                self.wait(name + ' to change', lambda: self.field(name).tobytes() !=
                          before[name].tobytes())
                after = self.field(name)
                self.assertEqual(self.background(after), self.background(before[name]))
                self.assertNotIn(ink, colour_counts(after))
                r, g, b = self.darkest(after)
                self.assertTrue(r == g == b and 96 <= r <= 200, (r, g, b))


if __name__ == '__main__':
    unittest.main()
